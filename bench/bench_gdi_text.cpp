// GDI text: the counter line drawn by TextOutA with its font made, selected and deleted on every call, beside
// SDL_ttf rendering the same line from the same file at the same em size (its font opened once) and blitting it.
//
// Both draw onto an 800 x 600 RGB565 surface: ours through a device context bound straight to the pixels, so
// that only the GDI work is measured.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/ratios.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font_files.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kCellHeight = 20;
constexpr const char* kCounterLine = "060   400 300";
constexpr const char* kFace = "Arial Cyr";

// The file "Arial Cyr" bold resolves to, and the em size in pixels a 20-pixel cell gives it.
struct CounterFont {
  const char* path;
  int emPixels;
};

CounterFont ResolvedCounterFont() {
  const gdi::ResolvedFont font = gdi::ResolveFont(kFace, FW_BOLD, false);
  if (font.file == nullptr) return {.path = nullptr, .emPixels = 0};
  const int extent = font.file->cellAscent + font.file->cellDescent;
  return {.path = font.file->path.c_str(), .emPixels = (kCellHeight * font.file->unitsPerEm + extent / 2) / extent};
}

void DrawCounterLine(HDC dc) {
  HFONT font = CreateFontA(kCellHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_DONTCARE, kFace);
  SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 60, 30, kCounterLine, static_cast<int>(std::strlen(kCounterLine)));
  DeleteObject(font);
}

void BM_GdiTextOutCounterLine(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 2, 0);
  gdi::DeviceContext dc;
  gdi::OpenContext(dc, {.pixels = pixels.data(),
                        .width = kWidth,
                        .height = kHeight,
                        .pitch = kWidth * 2,
                        .bitsPerPixel = 16,
                        .palette = nullptr});
  for (auto _ : state) {
    DrawCounterLine(&dc);
    benchmark::ClobberMemory();
  }
  gdi::CloseContext(dc);
}
BENCHMARK(BM_GdiTextOutCounterLine);

void BM_SdlTtfRenderCounterLine(benchmark::State& state) {
  const CounterFont counter = ResolvedCounterFont();
  if (counter.path == nullptr) return state.SkipWithError("no font file for the counter line");
  if (TTF_Init() != 0) return state.SkipWithError("TTF_Init failed");
  TTF_Font* font = TTF_OpenFont(counter.path, counter.emPixels);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
  if (font != nullptr && canvas != nullptr) {
    for (auto _ : state) {
      SDL_Surface* text = TTF_RenderText_Blended(font, kCounterLine, SDL_Color{255, 255, 255, 255});
      SDL_Rect at = {60, 30, 0, 0};
      SDL_BlitSurface(text, nullptr, canvas, &at);
      SDL_FreeSurface(text);
      benchmark::ClobberMemory();
    }
  } else {
    state.SkipWithError("the font or the canvas could not be made");
  }
  SDL_FreeSurface(canvas);
  if (font != nullptr) TTF_CloseFont(font);
  TTF_Quit();
}
BENCHMARK(BM_SdlTtfRenderCounterLine);

const int kTextTarget =
    bench::AddRatio("TextOutA counter line (font per call) vs SDL_ttf (font opened once)", "BM_GdiTextOutCounterLine",
                    "BM_SdlTtfRenderCounterLine", bench::Bound::AtMost, 1.0);

}  // namespace
