// The SDL window's modes in a browser, where the window is the page's canvas: always exactly the picture's size,
// one canvas pixel a game pixel. The page scales the canvas to the view; full screen and a window look alike.
#include <SDL2/SDL.h>

#include "platform/host/sdl/sdl_window_mode.h"

namespace host {
namespace {

void FitCanvasToPicture(SdlWindowState& state, bool windowed) {
  SDL_SetWindowSize(state.window, state.pictureWidth, state.pictureHeight);
  state.windowed = windowed;
  state.repaintAll = true;
}

}  // namespace

bool ShowFullScreen(SdlWindowState& state) {
  FitCanvasToPicture(state, false);
  return true;
}

void ShowWindowed(SdlWindowState& state) { FitCanvasToPicture(state, true); }

void ToggleWindowMode(SdlWindowState& /*state*/) {}

// Only the page resizes the canvas, and only on screen: its backing size stays the picture's.
void FollowWindowSize(SdlWindowState& /*state*/) {}

}  // namespace host
