// What the SDL screen asks of the X display behind its window, where SDL drives X11: the connection to rest
// on while minimised, whether a window manager runs to act on full-screen requests, and our handling of a
// lost connection, after which no X call may be made, for Xlib would spin on it.
#pragma once

#include <SDL2/SDL_video.h>

namespace host {

// The X connection behind an SDL window; none under other drivers.
class DisplayConnection {
 public:
  DisplayConnection() = default;
  explicit DisplayConnection(SDL_Window* window);

  bool Known() const { return display_ != nullptr; }
  // Waits until input arrives on the connection or timeoutMs pass; true when input came or a signal cut the
  // wait short.
  bool WaitForInput(int timeoutMs) const;
  // The serial number of the next request. While it stays the same no call has talked to the server, so
  // none can have read what arrived into Xlib's queue, where a wait on the connection would not see it.
  unsigned long NextSerial() const;

 private:
  // Xlib's Display, kept opaque so that this header needs no X headers.
  void* display_ = nullptr;
};

// False only on an X display where no window manager announces itself; then nobody acts on a full-screen
// request, and a window covering the desktop is all full screen can be.
bool WindowManagerRuns(SDL_Window* window);

// Installs our handling of a lost X connection for the display behind `window`, when SDL drives X11; nothing
// under other drivers. Called once the window exists.
void WatchDisplayConnection(SDL_Window* window);
// True once the connection to the display was lost: from then on the screen makes no SDL video call.
bool DisplayLost();

}  // namespace host
