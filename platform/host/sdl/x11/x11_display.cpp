// The X display behind SDL's window, reached through the Xlib SDL has loaded.
#include "platform/host/sdl/x11/x11_display.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <cstdio>

namespace host {
namespace {

bool gDisplayLost = false;

Display* XDisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

using InternAtomFn = Atom (*)(Display*, const char*, Bool);
using GetWindowPropertyFn = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                    unsigned long*, unsigned char**);
using FreeFn = int (*)(void*);
using IOErrorHandler = int (*)(Display*);
using IOErrorExitHandler = void (*)(Display*, void*);
using SetIOErrorHandlerFn = IOErrorHandler (*)(IOErrorHandler);
using SetIOErrorExitHandlerFn = void (*)(Display*, IOErrorExitHandler, void*);

// The Xlib calls we make, looked up rather than linked, so that the library needs no X development files to
// link. A call Xlib lacks is null.
struct Xlib {
  InternAtomFn internAtom;
  GetWindowPropertyFn getWindowProperty;
  FreeFn free;
  SetIOErrorHandlerFn setIOErrorHandler;
  SetIOErrorExitHandlerFn setIOErrorExitHandler;
};

// The Xlib SDL loaded, looked up once it is there. The handle stays open, so the calls stay valid even when
// SDL unloads its own reference; null while no Xlib is loaded.
const Xlib* LoadedXlib() {
  static Xlib xlib{};
  static bool found = false;
  if (found) return &xlib;
  void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return nullptr;
  xlib = {.internAtom = reinterpret_cast<InternAtomFn>(dlsym(library, "XInternAtom")),
          .getWindowProperty = reinterpret_cast<GetWindowPropertyFn>(dlsym(library, "XGetWindowProperty")),
          .free = reinterpret_cast<FreeFn>(dlsym(library, "XFree")),
          .setIOErrorHandler = reinterpret_cast<SetIOErrorHandlerFn>(dlsym(library, "XSetIOErrorHandler")),
          .setIOErrorExitHandler = reinterpret_cast<SetIOErrorExitHandlerFn>(dlsym(library, "XSetIOErrorExitHandler"))};
  found = true;
  return &xlib;
}

// The window a window's _NET_SUPPORTING_WM_CHECK names, or None.
Window CheckWindowOf(const Xlib& x, Display* display, Window window, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (x.getWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) !=
      Success)
    return None;
  Window named = None;
  if (data != nullptr && type == XA_WINDOW && format == 32 && count == 1) named = *reinterpret_cast<Window*>(data);
  if (data != nullptr) x.free(data);
  return named;
}

// A window manager that follows the desktop conventions names a window of its own on the root window, and
// that window names itself; a name left behind by a window manager that has ended fails the second look.
bool ManagerAnnounced(const Xlib& x, Display* display) {
  const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window own = CheckWindowOf(x, display, DefaultRootWindow(display), check);
  return own != None && CheckWindowOf(x, display, own, check) == own;
}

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

DisplayConnection::DisplayConnection(SDL_Window* window) : display_(XDisplayOf(window)) {}

bool DisplayConnection::WaitForInput(int timeoutMs) const {
  pollfd input{.fd = ConnectionNumber(static_cast<Display*>(display_)), .events = POLLIN, .revents = 0};
  return poll(&input, 1, timeoutMs) != 0;
}

unsigned long DisplayConnection::NextSerial() const { return NextRequest(static_cast<Display*>(display_)); }

bool WindowManagerRuns(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  if (display == nullptr) return true;
  const Xlib* x = LoadedXlib();
  if (x == nullptr || x->internAtom == nullptr || x->getWindowProperty == nullptr || x->free == nullptr) return true;
  return ManagerAnnounced(*x, display);
}

void WatchDisplayConnection(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  if (display == nullptr) return;
  const Xlib* x = LoadedXlib();
  if (x == nullptr) return;
  if (x->setIOErrorHandler != nullptr) x->setIOErrorHandler(OnConnectionLost);
  if (x->setIOErrorExitHandler != nullptr) x->setIOErrorExitHandler(display, StayAfterLoss, nullptr);
}

bool DisplayLost() { return gDisplayLost; }

}  // namespace host
