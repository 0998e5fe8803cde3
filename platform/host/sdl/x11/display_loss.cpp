// Our handling of a lost X connection, installed into the Xlib that SDL uses.
#include "platform/host/sdl/x11/display_loss.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <cstdio>

namespace host {
namespace {

bool gDisplayLost = false;

using IOErrorHandler = int (*)(Display*);
using IOErrorExitHandler = void (*)(Display*, void*);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
using SetIOErrorExitHandler = void (*)(Display*, IOErrorExitHandler, void*);

// Xlib's own handler would exit at once, and the exit handlers would then tear SDL's window down over the dead
// connection, which waits for an answer for good. Ours only marks the loss.
int OnConnectionLost(Display* /*display*/) {
  if (!gDisplayLost) std::fprintf(stderr, "vantel: the connection to the display was lost\n");
  gDisplayLost = true;
  return 0;
}

// With an exit handler that returns, Xlib returns to the call that met the loss instead of exiting, so the
// screen can end the game through a close request. An Xlib without exit handlers exits, and the exit handlers
// then find the loss marked.
void StayAfterLoss(Display* /*display*/, void* /*unused*/) {}

}  // namespace

void WatchDisplayConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  // The Xlib SDL loaded, looked up rather than linked, so that the library needs no X development files to link.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  auto setHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  auto setExitHandler = reinterpret_cast<SetIOErrorExitHandler>(dlsym(xlib, "XSetIOErrorExitHandler"));
  if (setHandler != nullptr) setHandler(OnConnectionLost);
  if (setExitHandler != nullptr) setExitHandler(info.info.x11.display, StayAfterLoss, nullptr);
  dlclose(xlib);
}

bool DisplayLost() { return gDisplayLost; }

}  // namespace host
