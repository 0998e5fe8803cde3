// The reset of the windows-and-messages family to its state at process start.
#include "platform/win32/window_reset.h"

#include "platform/win32/window_internal.h"

namespace win32 {

void ResetWindowing() {
  ResetWindows();
  ResetClasses();
  ResetQueue();
  ResetTimers();
  ResetKeys();
  ResetHostEvents();
}

}  // namespace win32
