// Presenting through an SDL renderer's streaming texture, which the GPU scales and shows at the refresh.
#pragma once

#include <SDL2/SDL_video.h>

#include <memory>

#include "platform/host/core/picture_fit.h"
#include "platform/host/sdl/present/window_presenter.h"

namespace host {

// Presents through an SDL renderer with vsync; null when no accelerated renderer could be made, when
// `onlyOnAGpu` and the renderer rasterises in software (llvmpipe, softpipe, swrast), or when the sharp
// scaling is asked for and the renderer cannot draw into textures.
std::unique_ptr<WindowPresenter> MakeTexturePresenter(SDL_Window& window, Scaling scaling, bool onlyOnAGpu);

}  // namespace host
