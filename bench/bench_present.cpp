// The software present at large output sizes: an 800 x 600 16-bit frame that changed in every row, scaled
// into a window surface of 1920 x 1080 and 3840 x 2160 under SDL's dummy driver. It is set against a memset
// of the window surface's bytes (the memory's own speed) and against SDL's own scaled blit of the frame onto
// the same surface, both in the same run.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/ratios.h"
#include "bench/scoped_env.h"
#include "bench/spread_frames.h"
#include "platform/host/core/picture_fit.h"
#include "platform/host/sdl/present/surface_scaler.h"

namespace {

constexpr int kWidth = bench::kSpreadWidth;
constexpr int kHeight = bench::kSpreadHeight;
constexpr int kFrames = bench::kSpreadFrames;

// SDL's video on the dummy driver with one window of the benchmark's size, for the length of a benchmark.
class DummyWindow {
 public:
  DummyWindow(int width, int height) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("present", 0, 0, width, height, SDL_WINDOW_BORDERLESS);
    if (window_ != nullptr) surface_ = SDL_GetWindowSurface(window_);
  }
  DummyWindow(const DummyWindow&) = delete;
  DummyWindow& operator=(const DummyWindow&) = delete;
  ~DummyWindow() {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window() const { return window_; }
  SDL_Surface* surface() const { return surface_; }

 private:
  bench::ScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
};

void BM_PresentSurface(benchmark::State& state) {
  DummyWindow screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (screen.surface() == nullptr) {
    state.SkipWithError("no window surface");
    return;
  }
  host::SurfaceScaler scaler;
  scaler.Draw(bench::SpreadFrame(1), *screen.surface());  // the tables are built once, outside the measure
  int k = 0;
  for (auto _ : state) {
    const SDL_Rect changed = scaler.Draw(bench::SpreadFrame(k), *screen.surface());
    SDL_UpdateWindowSurfaceRects(screen.window(), &changed, 1);
    k = (k + 1) % kFrames;
  }
}
BENCHMARK(BM_PresentSurface)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MemsetSurface(benchmark::State& state) {
  DummyWindow screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (screen.surface() == nullptr) {
    state.SkipWithError("no window surface");
    return;
  }
  SDL_Surface& surface = *screen.surface();
  const std::size_t bytes = static_cast<std::size_t>(surface.pitch) * static_cast<std::size_t>(surface.h);
  int value = 0;
  for (auto _ : state) {
    std::memset(surface.pixels, value, bytes);
    benchmark::ClobberMemory();
    value ^= 0x55;
  }
}
BENCHMARK(BM_MemsetSurface)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond)->UseRealTime();

// SDL's own way to the same picture: the 565 frame blitted scaled into the fitted rectangle, then the update.
void BM_SdlBlitScaled565(benchmark::State& state) {
  DummyWindow screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (screen.surface() == nullptr) {
    state.SkipWithError("no window surface");
    return;
  }
  std::array<SDL_Surface*, kFrames> frames{};
  for (int k = 0; k < kFrames; ++k)
    frames[k] = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint16_t*>(bench::SpreadPixels(k)), kWidth, kHeight,
                                                   16, kWidth * 2, SDL_PIXELFORMAT_RGB565);
  const host::PictureFit fit = host::FitPicture(screen.surface()->w, screen.surface()->h, kWidth, kHeight);
  int k = 0;
  for (auto _ : state) {
    SDL_Rect place{.x = fit.x, .y = fit.y, .w = fit.width, .h = fit.height};
    SDL_BlitScaled(frames[k], nullptr, screen.surface(), &place);
    SDL_UpdateWindowSurface(screen.window());
    k = (k + 1) % kFrames;
  }
  for (SDL_Surface* frame : frames) SDL_FreeSurface(frame);
}
BENCHMARK(BM_SdlBlitScaled565)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond)->UseRealTime();

const int kTargets = [] {
  for (const char* size : {"1920/1080", "3840/2160"}) {
    const std::string args = std::string("/") + size + "/real_time";
    bench::AddRatio(std::string("software present ") + size + " vs memset of the surface", "BM_PresentSurface" + args,
                    "BM_MemsetSurface" + args, bench::Bound::AtMost, 3.0);
    bench::AddRatio(std::string("software present ") + size + " vs SDL_BlitScaled + update", "BM_PresentSurface" + args,
                    "BM_SdlBlitScaled565" + args, bench::Bound::AtMost, 0.25);
  }
  return 0;
}();

}  // namespace
