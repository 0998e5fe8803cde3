// The reset of the windows-and-messages family, called by the test hooks' platform reset.
#pragma once

namespace win32 {

// Forgets every class, window, waiting message, quit request, timer and key state.
// The host is not called: it is replaced right after.
void ResetWindowing();

}  // namespace win32
