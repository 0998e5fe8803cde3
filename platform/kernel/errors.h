// Inside the files family: POSIX errno values as Win32 error codes, armed faults, and the failure shorthand.
#pragma once

#include "platform/faults/faults.h"
#include "platform/kernel/files.h"

namespace kernel {

// The Win32 code closest to an errno value; ERROR_GEN_FAILURE for one with no closer match.
DWORD ErrorFromErrno(int error);

// True when a test armed a failure of the call; the armed result is then the last error.
bool Faulted(platform::Fault call);

// Sets the last error and gives FALSE, for the many calls that fail that way.
BOOL FailWith(DWORD code);

}  // namespace kernel
