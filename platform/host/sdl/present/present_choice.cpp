// The choice of present path, and the fallback to the surface when the texture cannot be had.
#include "platform/host/sdl/present/present_choice.h"

#include <SDL2/SDL_error.h>

#include <cstdio>

#include "platform/host/sdl/present/surface_presenter.h"
#include "platform/host/sdl/present/texture_presenter.h"

namespace host {

PresentChoice PresentChoiceOf(const Options& options) {
  PresentChoice choice{.path = std::nullopt, .scaling = options.scaling};
  if (options.present == PresentAsked::Surface) choice.path = PresentPath::Surface;
  if (options.present == PresentAsked::Texture) choice.path = PresentPath::Texture;
  return choice;
}

std::unique_ptr<WindowPresenter> MakeWindowPresenter(SDL_Window& window, const PresentChoice& choice) {
  // An unset path also differs from Surface, so the texture is tried unless the surface was asked
  // for.
  if (choice.path != PresentPath::Surface) {
    const bool forced = choice.path == PresentPath::Texture;
    if (auto texture = MakeTexturePresenter(window, choice.scaling, !forced)) return texture;
    // Only a texture asked for by name reports its failure; otherwise the fallback is silent. The
    // SDL error is read before the surface presenter is made, as further SDL calls could replace
    // it.
    if (forced)
      std::fprintf(stderr, "vantel: no renderer for VANTEL_PRESENT=texture, drawing in software: %s\n", SDL_GetError());
  }
  return MakeSurfacePresenter(window, choice.scaling);
}

}  // namespace host
