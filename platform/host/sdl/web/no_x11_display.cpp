// The SDL window's display in a browser: there is no X connection, no window manager to ask and nothing to lose.
#include "platform/host/sdl/x11/x11_display.h"

namespace host {

DisplayConnection::DisplayConnection(SDL_Window* /*window*/) {}

bool DisplayConnection::WaitForInput(int /*timeoutMs*/) const { return false; }

unsigned long DisplayConnection::NextSerial() const { return 0; }

// The page is the window; nothing else places it.
bool WindowManagerRuns(SDL_Window* /*window*/) { return true; }

void WatchDisplayConnection(SDL_Window* /*window*/) {}

bool DisplayLost() { return false; }

}  // namespace host
