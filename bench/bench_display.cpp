// The display's per-frame work: the full-screen and 1 x 1 FillRectangle (and the 1 x 1 Blt alone) and
// PresentFrame, beside memset, memcpy and SDL_FillRect on the same bytes; and a line reaching far past the screen
// beside one of the same pixels that lies wholly on it.
//
// The display runs as the shell starts it, at 800 x 600 x 16, on a host screen whose Present does nothing,
// so that PresentFrame measures our copy onto the primary and not a window.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/display_session.h"
#include "bench/ratios.h"
#include "display/display.h"
#include "draw/lines.h"
#include "draw/rectangles.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr std::size_t kFrameBytes = static_cast<std::size_t>(kWidth) * kHeight * 2;
constexpr PixelColor kBlue = 0x001F;

void BM_FillRectangleFullScreen(benchmark::State& state) {
  const bench::DisplaySession display(bench::DisplaySession::Host::Blank);
  if (!display.Started()) return state.SkipWithError("the display did not start");
  for (auto _ : state) {
    FillRectangle(0, 0, kWidth, kHeight, kBlue);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_FillRectangleFullScreen);

void BM_MemsetFullScreen(benchmark::State& state) {
  std::vector<std::uint8_t> frame(kFrameBytes);
  for (auto _ : state) {
    std::memset(frame.data(), 0x1F, frame.size());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_MemsetFullScreen);

void BM_FillRectangle1x1(benchmark::State& state) {
  const bench::DisplaySession display(bench::DisplaySession::Host::Blank);
  if (!display.Started()) return state.SkipWithError("the display did not start");
  for (auto _ : state) {
    FillRectangle(400, 300, 1, 1, kBlue);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillRectangle1x1);

// The platform's share of the 1 x 1 FillRectangle: the colour-fill Blt alone, its parameter block built once.
void BM_ColorFillBlt1x1(benchmark::State& state) {
  const bench::DisplaySession display(bench::DisplaySession::Host::Blank);
  if (!display.Started()) return state.SkipWithError("the display did not start");
  DDBLTFX fx = {};
  fx.dwSize = DDBLTFX_SIZE;
  fx.dwFillColor = kBlue;
  RECT pixel = {400, 300, 401, 301};
  for (auto _ : state) {
    pCanvas->Blt(&pixel, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ColorFillBlt1x1);

// Every row of the canvas differs from the screen at each present, as in a game whose whole picture moves: an
// unchanged canvas would only measure the copy that is skipped.
void BM_PresentFrame(benchmark::State& state) {
  const bench::DisplaySession display(bench::DisplaySession::Host::Blank);
  if (!display.Started()) return state.SkipWithError("the display did not start");
  const PixelColor colors[2] = {kBlue, 0xF800};
  int turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    turn ^= 1;
    FillRectangle(0, 0, kWidth, kHeight, colors[turn]);
    state.ResumeTiming();
    PresentFrame();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_PresentFrame);

// Its source is written before each copy, as the canvas is before each present, so that both meet the same
// caches.
void BM_MemcpyFullScreen(benchmark::State& state) {
  std::vector<std::uint8_t> from(kFrameBytes, 0x1F);
  std::vector<std::uint8_t> to(kFrameBytes);
  const std::uint8_t fills[2] = {0x1F, 0xF8};
  int turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    turn ^= 1;
    std::memset(from.data(), fills[turn], kFrameBytes);
    benchmark::ClobberMemory();
    state.ResumeTiming();
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_MemcpyFullScreen);

// SDL's own fill on an RGB565 surface of the screen's size.
void SdlFill(benchmark::State& state, const SDL_Rect* rect) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
  if (surface == nullptr) return state.SkipWithError("SDL_CreateRGBSurfaceWithFormat failed");
  for (auto _ : state) {
    SDL_FillRect(surface, rect, kBlue);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(surface);
}

void BM_SdlFillRectFullScreen(benchmark::State& state) {
  SdlFill(state, nullptr);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_SdlFillRectFullScreen);

void BM_SdlFillRect1x1(benchmark::State& state) {
  const SDL_Rect pixel = {.x = 400, .y = 300, .w = 1, .h = 1};
  SdlFill(state, &pixel);
}
BENCHMARK(BM_SdlFillRect1x1);

// 800 pixels on the screen each: one line across it, and one of 200 million steps whose walk is cut to it.
void BM_DrawLineAcrossTheScreen(benchmark::State& state) {
  const bench::DisplaySession display(bench::DisplaySession::Host::Blank);
  if (!display.Started()) return state.SkipWithError("the display did not start");
  for (auto _ : state) {
    DrawLine(0, 150, kWidth - 1, 151);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawLineAcrossTheScreen);

void BM_DrawLineFarPastTheScreen(benchmark::State& state) {
  const bench::DisplaySession display(bench::DisplaySession::Host::Blank);
  if (!display.Started()) return state.SkipWithError("the display did not start");
  for (auto _ : state) {
    DrawLine(-100000000, 0, 100000000, 300);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawLineFarPastTheScreen);

const int kFillTarget = bench::AddRatio("full-screen 16-bit FillRectangle / memset", "BM_FillRectangleFullScreen",
                                        "BM_MemsetFullScreen", bench::Bound::AtMost, 1.25);
const int kPresentTarget = bench::AddRatio("PresentFrame / memcpy", "BM_PresentFrame", "BM_MemcpyFullScreen",
                                           bench::Bound::AtMost, 1.25);
const int kPixelTarget = bench::AddRatio("1 x 1 FillRectangle / SDL_FillRect 1 x 1", "BM_FillRectangle1x1",
                                         "BM_SdlFillRect1x1", bench::Bound::AtMost, 0.5);
const int kBltPixelTarget = bench::AddRatio("1 x 1 colour-fill Blt / SDL_FillRect 1 x 1", "BM_ColorFillBlt1x1",
                                            "BM_SdlFillRect1x1", bench::Bound::AtMost, 0.5);
const int kClippedLineTarget =
    bench::AddRatio("DrawLine of 800 pixels, 200 million steps / wholly on the screen", "BM_DrawLineFarPastTheScreen",
                    "BM_DrawLineAcrossTheScreen", bench::Bound::AtMost, 1.25);

}  // namespace
