// Presenting into the SDL window's own surface, scaled in software.
#pragma once

#include <SDL2/SDL_video.h>

#include <memory>

#include "platform/host/core/picture_fit.h"
#include "platform/host/sdl/present/window_presenter.h"

namespace host {

// Presents into the window's surface in software; only the band of rows that changed goes to the screen.
std::unique_ptr<WindowPresenter> MakeSurfacePresenter(SDL_Window& window, Scaling scaling);

}  // namespace host
