// The surface presenter: the scaler draws into the window surface, and the rows it wrote are sent on.
#include "platform/host/sdl/present/surface_presenter.h"

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_surface.h>

#include "platform/host/sdl/present/surface_scaler.h"

namespace host {
namespace {

class SurfacePresenter : public WindowPresenter {
 public:
  SurfacePresenter(SDL_Window& window, Scaling scaling) : window_(window), scaler_(scaling) {}

  void Draw(const Frame& frame) override {
    changed_ = {};
    SDL_Surface* surface = SDL_GetWindowSurface(&window_);
    // Without a surface the frame goes undrawn, and with it the rows it marked as changed.
    if (surface != nullptr)
      changed_ = scaler_.Draw(frame, *surface);
    else
      scaler_.Invalidate();
  }
  // Only the band of rows that changed goes to the screen; an unchanged frame sends nothing.
  void Show() override {
    if (changed_.w > 0 && changed_.h > 0) SDL_UpdateWindowSurfaceRects(&window_, &changed_, 1);
  }
  void Invalidate() override { scaler_.Invalidate(); }
  bool PacesItself() const override { return false; }
  // Only memory of the process's own is freed on the way out.
  void Abandon() override {}

 private:
  SDL_Window& window_;
  SurfaceScaler scaler_;
  // The area the last Draw wrote.
  SDL_Rect changed_{};
};

}  // namespace

std::unique_ptr<WindowPresenter> MakeSurfacePresenter(SDL_Window& window, Scaling scaling) {
  return std::make_unique<SurfacePresenter>(window, scaling);
}

}  // namespace host
