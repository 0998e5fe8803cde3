// Switching the SDL window between full screen and a window, keeping the window's aspect and the pointer.
#include "platform/host/sdl/sdl_window_mode.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/host/core/picture_fit.h"

namespace host {
namespace {

PictureFit PictureInWindow(const SdlWindowState& state) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(state.window, &width, &height);
  return PlacePicture(width, height, state.pictureWidth, state.pictureHeight, state.scaling);
}

// In full screen the pointer stays on the picture, as on a display that shows only the picture; a window
// leaves it free to reach the rest of the desktop.
void ConfinePointer(const SdlWindowState& state) {
  const PictureFit fit = PictureInWindow(state);
  if (state.windowed || fit.width == 0) {
    SDL_SetWindowMouseRect(state.window, nullptr);
    return;
  }
  const SDL_Rect picture{.x = fit.x, .y = fit.y, .w = fit.width, .h = fit.height};
  SDL_SetWindowMouseRect(state.window, &picture);
}

SDL_Rect UsableAreaOf(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect area{.x = 0, .y = 0, .w = 0, .h = 0};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
  return area;
}

}  // namespace

bool ShowFullScreen(SdlWindowState& state) {
  SDL_SetWindowResizable(state.window, SDL_FALSE);
  SDL_SetWindowBordered(state.window, SDL_FALSE);
  // Without a window manager nobody acts on the full-screen request (SDL then only believes the window
  // covers the desktop), so the window is first made to cover it by its own position and size.
  SDL_Rect desktop;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(state.window), &desktop) == 0) {
    SDL_SetWindowPosition(state.window, desktop.x, desktop.y);
    SDL_SetWindowSize(state.window, desktop.w, desktop.h);
  }
  // Without a window manager that window is all of full screen, and SDL is not told of it: SDL would ask
  // again each time the window is restored, and wait 100 ms for an answer that never comes before the game
  // hears of the restore.
  if (state.windowManager && SDL_SetWindowFullscreen(state.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::fprintf(stderr, "vantel: cannot make the game window full screen: %s\n", SDL_GetError());
    return false;
  }
  state.windowed = false;
  state.repaintAll = true;
  ConfinePointer(state);
  return true;
}

void ShowWindowed(SdlWindowState& state) {
  SDL_SetWindowFullscreen(state.window, 0);
  const SDL_Rect usable = UsableAreaOf(state.window);
  if (state.windowedWidth == 0) {
    const int scale = WholeMultipleThatFits(usable.w, usable.h, state.pictureWidth, state.pictureHeight);
    state.windowedWidth = state.pictureWidth * scale;
    state.windowedHeight = state.pictureHeight * scale;
  }
  SDL_SetWindowBordered(state.window, SDL_TRUE);
  SDL_SetWindowResizable(state.window, SDL_TRUE);
  SDL_SetWindowSize(state.window, state.windowedWidth, state.windowedHeight);
  SDL_SetWindowPosition(state.window, usable.x + (usable.w - state.windowedWidth) / 2,
                        usable.y + (usable.h - state.windowedHeight) / 2);
  state.windowed = true;
  state.repaintAll = true;
  ConfinePointer(state);
}

void ToggleWindowMode(SdlWindowState& state) {
  if (state.window == nullptr || state.pictureWidth == 0) return;
  if (state.windowed)
    ShowFullScreen(state);
  else
    ShowWindowed(state);
}

void FollowWindowSize(SdlWindowState& state) {
  if (state.window == nullptr || state.pictureWidth == 0) return;
  if (state.windowed) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(state.window, &width, &height);
    const PictureFit fit = FitPicture(width, height, state.pictureWidth, state.pictureHeight);
    // A pixel of rounding is left alone, so that the window settles instead of being resized back and forth.
    if (std::abs(fit.width - width) > 1 || std::abs(fit.height - height) > 1)
      SDL_SetWindowSize(state.window, fit.width, fit.height);
    state.windowedWidth = fit.width;
    state.windowedHeight = fit.height;
  }
  ConfinePointer(state);
}

}  // namespace host
