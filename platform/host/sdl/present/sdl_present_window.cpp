// The window presenters' choice from the environment, and the one that draws into the window's surface.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/host/sdl/present/sdl_present.h"

namespace host {
namespace {

class SurfacePresenter : public WindowPresenter {
 public:
  SurfacePresenter(SDL_Window& window, Scaling scaling) : window_(window), presenter_(scaling) {}

  void Draw(const Frame& frame) override {
    changed_ = {};
    SDL_Surface* surface = SDL_GetWindowSurface(&window_);
    // Without a surface the frame goes undrawn, and with it the rows it marked as changed.
    if (surface != nullptr)
      changed_ = presenter_.Draw(frame, *surface);
    else
      presenter_.Invalidate();
  }
  // Only the band of rows that changed goes to the screen; an unchanged frame sends nothing.
  void Show() override {
    if (changed_.w > 0 && changed_.h > 0) SDL_UpdateWindowSurfaceRects(&window_, &changed_, 1);
  }
  void Invalidate() override { presenter_.Invalidate(); }
  bool PacesItself() const override { return false; }
  // Only memory of the process's own is freed on the way out.
  void Abandon() override {}

 private:
  SDL_Window& window_;
  Presenter presenter_;
  // The area the last Draw wrote.
  SDL_Rect changed_{};
};

// The variable's value when it is set and not empty.
std::optional<std::string_view> Setting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string_view(value);
}

}  // namespace

std::unique_ptr<WindowPresenter> MakeSurfacePresenter(SDL_Window& window, Scaling scaling) {
  return std::make_unique<SurfacePresenter>(window, scaling);
}

std::optional<PresentChoice> PresentChoiceFromEnvironment() {
  PresentChoice choice{.path = std::nullopt, .scaling = Scaling::Fit};
  if (const auto path = Setting("VANTEL_PRESENT")) {
    if (*path == "surface") {
      choice.path = PresentPath::Surface;
    } else if (*path == "texture") {
      choice.path = PresentPath::Texture;
    } else {
      std::fprintf(stderr, "vantel: unknown VANTEL_PRESENT \"%.*s\"; the paths are surface and texture\n",
                   static_cast<int>(path->size()), path->data());
      return std::nullopt;
    }
  }
  if (const auto scaling = Setting("VANTEL_SCALE")) {
    const std::optional<Scaling> named = ScalingNamed(*scaling);
    if (!named) {
      std::fprintf(stderr,
                   "vantel: unknown VANTEL_SCALE \"%.*s\"; the scalings are fit (the default), integer and sharp\n",
                   static_cast<int>(scaling->size()), scaling->data());
      return std::nullopt;
    }
    choice.scaling = *named;
  }
  return choice;
}

std::unique_ptr<WindowPresenter> MakeWindowPresenter(SDL_Window& window, const PresentChoice& choice) {
  if (choice.path != PresentPath::Surface) {
    const bool forced = choice.path == PresentPath::Texture;
    if (auto texture = MakeTexturePresenter(window, choice.scaling, !forced)) return texture;
    if (forced)
      std::fprintf(stderr, "vantel: no renderer for VANTEL_PRESENT=texture, drawing in software: %s\n", SDL_GetError());
  }
  return MakeSurfacePresenter(window, choice.scaling);
}

}  // namespace host
