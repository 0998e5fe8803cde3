// The X display behind SDL's window, reached through the Xlib SDL has loaded.
#include "platform/host/sdl/x11/x11_display.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

namespace host {
namespace {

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

// The Xlib calls the check needs, looked up rather than linked, so that the library needs no X development
// files to link.
struct Xlib {
  InternAtomFn internAtom;
  GetWindowPropertyFn getWindowProperty;
  FreeFn free;
};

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
  void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return true;
  const Xlib x{.internAtom = reinterpret_cast<InternAtomFn>(dlsym(library, "XInternAtom")),
               .getWindowProperty = reinterpret_cast<GetWindowPropertyFn>(dlsym(library, "XGetWindowProperty")),
               .free = reinterpret_cast<FreeFn>(dlsym(library, "XFree"))};
  const bool runs = x.internAtom == nullptr || x.getWindowProperty == nullptr || x.free == nullptr ||
                    ManagerAnnounced(x, display);
  dlclose(library);
  return runs;
}

}  // namespace host
