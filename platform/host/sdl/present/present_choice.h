// Which way the SDL screen presents: the texture or the surface, as asked or as the renderer found allows.
#pragma once

#include <SDL2/SDL_video.h>

#include <memory>
#include <optional>

#include "platform/host/core/options.h"
#include "platform/host/core/picture_fit.h"
#include "platform/host/sdl/present/window_presenter.h"

namespace host {

// Which way frames reach the window.
enum class PresentPath { Surface, Texture };

// How the screen presents.
struct PresentChoice {
  std::optional<PresentPath> path;  // unset: chosen by the renderer found
  Scaling scaling;
};

// The choice the run's options ask for (VANTEL_PRESENT and VANTEL_SCALE).
PresentChoice PresentChoiceOf(const Options& options);

// The presenter for a window under a choice: the texture when asked for or when SDL has an accelerated
// renderer on a GPU, else (and when the texture cannot be made) the surface.
std::unique_ptr<WindowPresenter> MakeWindowPresenter(SDL_Window& window, const PresentChoice& choice);

}  // namespace host
