// Inside the files family: whether a failed open is reported on standard error.
#pragma once

namespace kernel {

// Whether a failed open stays off standard error; the host sets it as it starts, from VANTEL_LOG=quiet.
void SetOpenFailuresQuiet(bool quiet);

}  // namespace kernel
