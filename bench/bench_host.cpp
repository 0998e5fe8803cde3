// The SDL host showing an 800 x 600 16-bit picture, beside SDL's own window-surface blit of the same frames.
//
// The driver is SDL's dummy one unless SDL_VIDEODRIVER names another (run under xvfb-run with
// SDL_VIDEODRIVER=x11 to measure a real X server). Both sides alternate between two frames that differ in
// every row, so the host's damage tracking finds every row changed and each present converts and scales the
// whole picture: nothing is saved by showing the same picture twice. SDL settles the kind of window surface
// once per start of its video, so each side starts and stops the video itself.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/ratios.h"
#include "bench/scoped_env.h"
#include "bench/spread_frames.h"
#include "platform/host/host_parts.h"

namespace {

constexpr int kWidth = bench::kSpreadWidth;
constexpr int kHeight = bench::kSpreadHeight;
constexpr int kFrames = bench::kSpreadFrames;

void ChooseDriver() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

// The host's screen in the game's display mode: full screen, the picture scaled to fit. Presents do not
// wait for the display's refresh (the dummy driver has none; a real X server has).
void BM_HostPresent565(benchmark::State& state) {
  ChooseDriver();
  const bench::ScopedEnv unpaced("VANTEL_VSYNC", "0");
  host::Options options;
  if (!host::ReadOptions(options)) {
    state.SkipWithError("options refused");
    return;
  }
  std::unique_ptr<host::Screen> screen = host::MakeSdlScreen(options);
  if (!screen->OpenWindow("game", 1024, 768, host::Icon{.width = 0, .height = 0, .argb = nullptr})) {
    state.SkipWithError("no window");
    return;
  }
  screen->SetWindowVisible(true);
  screen->SetDisplayMode(kWidth, kHeight, 16);
  screen->Present(bench::SpreadFrame(1));  // the tables are built once, outside the measure
  int k = 0;
  for (auto _ : state) {
    screen->Present(bench::SpreadFrame(k));
    k = (k + 1) % kFrames;
  }
}
BENCHMARK(BM_HostPresent565)->Unit(benchmark::kMicrosecond);

// SDL's window-surface path on a window of the frame's size: an RGB565 blit, then the update. With
// `plainFramebuffer` SDL is told to keep its plain framebuffer, as the host does; otherwise it chooses the
// way it does for any program.
void RunSdlWindowPath(benchmark::State& state, bool plainFramebuffer) {
  ChooseDriver();
  if (plainFramebuffer)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  else
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_BORDERLESS);
  std::array<SDL_Surface*, kFrames> frames{};
  for (int k = 0; k < kFrames; ++k)
    frames[k] = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint16_t*>(bench::SpreadPixels(k)), kWidth, kHeight,
                                                   16, kWidth * 2, SDL_PIXELFORMAT_RGB565);
  if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
    state.SkipWithError("no window");
  } else {
    int k = 0;
    for (auto _ : state) {
      SDL_BlitSurface(frames[k], nullptr, SDL_GetWindowSurface(window), nullptr);
      SDL_UpdateWindowSurface(window);
      k = (k + 1) % kFrames;
    }
  }
  for (SDL_Surface* frame : frames) SDL_FreeSurface(frame);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_SdlWindowSurfaceBlit565(benchmark::State& state) { RunSdlWindowPath(state, false); }
BENCHMARK(BM_SdlWindowSurfaceBlit565)->Unit(benchmark::kMicrosecond);

void BM_SdlWindowSurfaceBlit565PlainFramebuffer(benchmark::State& state) { RunSdlWindowPath(state, true); }
BENCHMARK(BM_SdlWindowSurfaceBlit565PlainFramebuffer)->Unit(benchmark::kMicrosecond);

const int kHostPresentTarget =
    bench::AddRatio("host present 800x600x16 vs SDL window-surface blit", "BM_HostPresent565",
                    "BM_SdlWindowSurfaceBlit565", bench::Bound::AtMost, 0.5);

}  // namespace
