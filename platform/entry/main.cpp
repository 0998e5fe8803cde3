// The process entry point: starts the host and hands control to the game's WinMain.
#include <cstdio>

#include "platform/host/host.h"
#include "platform/win32/window.h"

namespace {

// The module handle the game sees; a small value, as the handle is only ever compared and passed on.
HINSTANCE const kInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x00400000));

}  // namespace

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  if (!host::StartHost()) return 1;
  static char commandLine[] = "";
  const int result = WinMain(kInstance, nullptr, commandLine, SW_SHOWNORMAL);
  // A recording, capture or shot that could not be written fails the run, whatever the game returned.
  const bool written = host::StopHost();
  return written ? result : 1;
}
