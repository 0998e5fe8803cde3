// The X display behind SDL's window on a real X server (run by with_xvfb.sh): a window manager is known by the
// window it announces.
#include "platform/host/sdl/x11/x11_display.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

// Last: the X headers it brings define macros (None, Bool, Status) that the test headers use as names.
#include <SDL2/SDL_syswm.h>

namespace {

// A window manager announces itself by naming a window on the root window that names itself too; a name left
// on the root window by one that has ended, or one that names a window of another type, is no announcement.
TEST(X11WindowManager, IsKnownByTheWindowItAnnounces) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run on an X server";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("check", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE);
  Display* display = info.info.x11.display;
  const Window root = DefaultRootWindow(display);
  const Window own = info.info.x11.window;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const auto name = [&](Window on, Atom type, Window named) {
    XChangeProperty(display, on, check, type, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&named), 1);
    XSync(display, False);
  };
  const auto forget = [&](Window on) {
    XDeleteProperty(display, on, check);
    XSync(display, False);
  };

  EXPECT_FALSE(host::WindowManagerRuns(window)) << "nothing announced";
  name(root, XA_WINDOW, own);
  EXPECT_FALSE(host::WindowManagerRuns(window)) << "the named window does not name itself";
  name(own, XA_WINDOW, own);
  EXPECT_TRUE(host::WindowManagerRuns(window));
  name(root, XA_CARDINAL, own);
  EXPECT_FALSE(host::WindowManagerRuns(window)) << "a number, not a window";
  forget(root);
  EXPECT_FALSE(host::WindowManagerRuns(window));
  forget(own);

  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
