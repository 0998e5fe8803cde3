// The SDL screen's window and what is known about it: the picture's size and placement, its mode and state.
#pragma once

#include <SDL2/SDL_video.h>

#include "platform/host/core/picture_fit.h"

namespace host {

// What the screen, the event translation and the window modes read and keep about the SDL screen's window.
struct SdlWindowState {
  SDL_Window* window = nullptr;
  // The picture's size once a display mode is set; 0 until then, and positions are the window's own.
  int pictureWidth = 0;
  int pictureHeight = 0;
  // How the picture is placed in the window, for mapping the pointer back to it.
  Scaling scaling = Scaling::Fit;
  bool minimised = false;
  // A picture is on the window surface, to be shown again when the window is exposed.
  bool pictureShown = false;
  // The window was exposed, restored or resized: the next present redraws the whole picture.
  bool repaintAll = false;
  // A resizable window of the picture's aspect rather than the whole desktop.
  bool windowed = false;
  // Someone acts on full-screen requests; without, full screen is the window covering the desktop.
  bool windowManager = true;
  // The window's size when it was last windowed; 0 until it first was.
  int windowedWidth = 0;
  int windowedHeight = 0;
};

}  // namespace host
