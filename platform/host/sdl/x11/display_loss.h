// Losing the display server: once the X connection is gone no X call may be made, for Xlib would spin on it.
#pragma once

#include <SDL2/SDL.h>

namespace host {

// Installs our handling of a lost X connection for the display behind `window`, when SDL drives X11; nothing
// under other drivers. Called once the window exists.
void WatchDisplayConnection(SDL_Window* window);
// True once the connection to the display was lost: from then on the screen makes no SDL video call.
bool DisplayLost();

}  // namespace host
