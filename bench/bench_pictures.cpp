// The shipped frame, sprite copies, text, loading the sprite and the screenshot, each beside SDL2 and SDL_ttf
// doing the same work in the same run.
//
// Our side runs the display as the shell starts it (800 x 600 x 16) on the SDL host under SDL's dummy video
// driver, so the frame is presented as the game presents it. The peers work on RGB565 SDL surfaces.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/demo/demo_game.h"
#include "bench/display_session.h"
#include "bench/ratios.h"
#include "bench/scoped_env.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
const std::string kButtonFile = std::string(VANTEL_DATA_DIR) + "/button.bmp";
// The counter line as the frame shows it at 60 frames a second with the pointer at (100, 300).
constexpr char kCounterLine[] = "060   100 300";

// The display as the shell starts it, on the SDL host, with the demonstration colours; torn down afterwards.
class GameDisplay : public bench::DisplaySession {
 public:
  GameDisplay() : DisplaySession(Host::Sdl) {
    if (Started()) MatchDemoColors();
  }
};

// SDL's video on the dummy driver and SDL_ttf, for the peers; torn down afterwards.
class SdlSession {
 public:
  SdlSession() {
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && TTF_Init() == 0;
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* loaded = SDL_LoadBMP(kButtonFile.c_str());
    if (loaded != nullptr) sprite_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(loaded);
    if (sprite_ != nullptr) SDL_SetColorKey(sprite_, SDL_TRUE, SDL_MapRGB(sprite_->format, 255, 0, 255));
    ok_ = ok_ && canvas_ != nullptr && sprite_ != nullptr && !FontFile().empty();
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    SDL_FreeSurface(sprite_);
    SDL_FreeSurface(canvas_);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool Ok() const { return ok_; }
  SDL_Surface* Canvas() const { return canvas_; }
  SDL_Surface* Sprite() const { return sprite_; }

  // The bold face our "Arial Cyr" becomes, as fontconfig finds it.
  static const std::string& FontFile() {
    static const std::string file = [] {
      std::string found;
      FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans:bold"));
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result;
      FcPattern* match = FcFontMatch(nullptr, pattern, &result);
      FcChar8* path = nullptr;
      if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        found = reinterpret_cast<const char*>(path);
      if (match != nullptr) FcPatternDestroy(match);
      FcPatternDestroy(pattern);
      return found;
    }();
    return file;
  }

 private:
  bench::ScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
  bool ok_ = false;
  SDL_Surface* canvas_ = nullptr;
  SDL_Surface* sprite_ = nullptr;
};

// SDL_ttf's point size for a cell about 20 pixels high, as the counter line's font has.
constexpr int kFontPoints = 17;

// The one-pixel fills of the frame's two lines, for the peer: the same walk as the game's.
std::vector<SDL_Rect> LinePixels() {
  std::vector<SDL_Rect> pixels;
  const int ends[2][4] = {{100, 100, 700, 500}, {700, 100, 100, 500}};
  for (const auto& e : ends) {
    const int dx = std::abs(e[2] - e[0]);
    const int dy = std::abs(e[3] - e[1]);
    const int sx = e[2] < e[0] ? -1 : 1;
    const int sy = e[3] < e[1] ? -1 : 1;
    int x = e[0];
    int y = e[1];
    int d = 2 * dy - dx;
    pixels.push_back({x, y, 1, 1});
    for (int i = 0; i < dx; ++i) {
      x += sx;
      if (d > 0) y += sy;
      d += d > 0 ? 2 * (dy - dx) : 2 * dy;
      pixels.push_back({x, y, 1, 1});
    }
  }
  return pixels;
}

void BM_DemoFrame(benchmark::State& state) {
  GameDisplay display;
  if (!display.Started()) return state.SkipWithError("the display did not start");
  pButtonSurface = LoadBitmapSurface(kButtonFile.c_str());
  if (pButtonSurface == nullptr) return state.SkipWithError("no button sprite");
  MouseX = 100;
  MouseY = 300;
  // One turn of the game's loop: the frame, then the message pump that shows it.
  MSG message;
  for (auto _ : state) {
    DrawFrame();
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
  }
  pButtonSurface->Release();
  pButtonSurface = nullptr;
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond);

// The same frame with SDL2 and SDL_ttf: fill, 1202 one-pixel fills, two keyed blits, the counter line with
// its font opened and closed, the copy to a second surface, and the window-surface present.
void BM_SdlDemoFrame(benchmark::State& state) {
  SdlSession sdl;
  SDL_Window* window = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_BORDERLESS);
  SDL_Surface* primary = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
  if (!sdl.Ok() || window == nullptr || primary == nullptr || SDL_GetWindowSurface(window) == nullptr) {
    SDL_FreeSurface(primary);
    SDL_DestroyWindow(window);
    return state.SkipWithError("SDL could not set up the frame");
  }
  SDL_Surface* canvas = sdl.Canvas();
  const Uint32 blue = SDL_MapRGB(canvas->format, 0, 0, 255);
  const Uint32 white = SDL_MapRGB(canvas->format, 255, 255, 255);
  const std::vector<SDL_Rect> line = LinePixels();
  for (auto _ : state) {
    SDL_FillRect(canvas, nullptr, blue);
    for (const SDL_Rect& pixel : line) SDL_FillRect(canvas, &pixel, white);
    for (SDL_Rect marker : {SDL_Rect{178, 151, 16, 16}, SDL_Rect{613, 151, 16, 16}}) {
      SDL_Rect from = {0, 0, 16, 16};
      SDL_BlitSurface(sdl.Sprite(), &from, canvas, &marker);
    }
    TTF_Font* font = TTF_OpenFont(SdlSession::FontFile().c_str(), kFontPoints);
    SDL_Surface* text = TTF_RenderText_Blended(font, kCounterLine, SDL_Color{255, 255, 255, 255});
    SDL_Rect at = {60, 30, 0, 0};
    SDL_BlitSurface(text, nullptr, canvas, &at);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    SDL_BlitSurface(canvas, nullptr, primary, nullptr);
    SDL_BlitSurface(primary, nullptr, SDL_GetWindowSurface(window), nullptr);
    SDL_UpdateWindowSurface(window);
  }
  SDL_FreeSurface(primary);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_SdlDemoFrame)->Unit(benchmark::kMicrosecond);

void BM_BlitTransparent16x16(benchmark::State& state) {
  GameDisplay display;
  IDirectDrawSurface7* sprite = display.Started() ? LoadBitmapSurface(kButtonFile.c_str()) : nullptr;
  if (sprite == nullptr) return state.SkipWithError("the display or the sprite did not start");
  for (auto _ : state) {
    BlitTransparent(100, 100, 0, 0, 16, 16, sprite);
    benchmark::ClobberMemory();
  }
  sprite->Release();
}
BENCHMARK(BM_BlitTransparent16x16);

void BM_SdlBlitColorKey16x16(benchmark::State& state) {
  SdlSession sdl;
  if (!sdl.Ok()) return state.SkipWithError("SDL did not start");
  for (auto _ : state) {
    SDL_Rect from = {0, 0, 16, 16};
    SDL_Rect to = {100, 100, 16, 16};
    SDL_BlitSurface(sdl.Sprite(), &from, sdl.Canvas(), &to);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SdlBlitColorKey16x16);

void BM_BlitStretched16x8To32x24(benchmark::State& state) {
  GameDisplay display;
  IDirectDrawSurface7* sprite = display.Started() ? LoadBitmapSurface(kButtonFile.c_str()) : nullptr;
  if (sprite == nullptr) return state.SkipWithError("the display or the sprite did not start");
  for (auto _ : state) {
    BlitStretched(10, 20, 0, 0, 16, 8, 32, 24, sprite);
    benchmark::ClobberMemory();
  }
  sprite->Release();
}
BENCHMARK(BM_BlitStretched16x8To32x24);

void BM_SdlBlitScaled16x8To32x24(benchmark::State& state) {
  SdlSession sdl;
  if (!sdl.Ok()) return state.SkipWithError("SDL did not start");
  SDL_SetColorKey(sdl.Sprite(), SDL_FALSE, 0);
  for (auto _ : state) {
    SDL_Rect from = {0, 0, 16, 8};
    SDL_Rect to = {10, 20, 32, 24};
    SDL_BlitScaled(sdl.Sprite(), &from, sdl.Canvas(), &to);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SdlBlitScaled16x8To32x24);

void BM_PrintTextCounterLine(benchmark::State& state) {
  GameDisplay display;
  if (!display.Started()) return state.SkipWithError("the display did not start");
  for (auto _ : state) {
    PrintText(60, 30, 20, 0xFFFFFF, kCounterLine);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PrintTextCounterLine)->Unit(benchmark::kMicrosecond);

void BM_SdlTtfCounterLineFontOpenedOnce(benchmark::State& state) {
  SdlSession sdl;
  TTF_Font* font = sdl.Ok() ? TTF_OpenFont(SdlSession::FontFile().c_str(), kFontPoints) : nullptr;
  if (font == nullptr) return state.SkipWithError("SDL_ttf did not start");
  for (auto _ : state) {
    SDL_Surface* text = TTF_RenderText_Blended(font, kCounterLine, SDL_Color{255, 255, 255, 255});
    SDL_Rect at = {60, 30, 0, 0};
    SDL_BlitSurface(text, nullptr, sdl.Canvas(), &at);
    SDL_FreeSurface(text);
  }
  TTF_CloseFont(font);
}
BENCHMARK(BM_SdlTtfCounterLineFontOpenedOnce)->Unit(benchmark::kMicrosecond);

void BM_LoadBitmapSurfaceSprite(benchmark::State& state) {
  GameDisplay display;
  if (!display.Started()) return state.SkipWithError("the display did not start");
  for (auto _ : state) {
    IDirectDrawSurface7* sprite = LoadBitmapSurface(kButtonFile.c_str());
    if (sprite == nullptr) return state.SkipWithError("no sprite");
    sprite->Release();
  }
}
BENCHMARK(BM_LoadBitmapSurfaceSprite)->Unit(benchmark::kMicrosecond);

void BM_SdlLoadBmpSprite(benchmark::State& state) {
  for (auto _ : state) {
    SDL_Surface* sprite = SDL_LoadBMP(kButtonFile.c_str());
    if (sprite == nullptr) return state.SkipWithError("no sprite");
    SDL_FreeSurface(sprite);
  }
}
BENCHMARK(BM_SdlLoadBmpSprite)->Unit(benchmark::kMicrosecond);

std::string ScratchFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void BM_SaveScreenshotCanvas(benchmark::State& state) {
  GameDisplay display;
  if (!display.Started()) return state.SkipWithError("the display did not start");
  const std::string file = ScratchFile("vantel-bench-screen.bmp");
  FillRectangle(0, 0, kWidth, kHeight, ColorBlue);
  for (auto _ : state)
    if (!SaveScreenshot(0, 0, kWidth, kHeight, pCanvas, file.c_str())) return state.SkipWithError("no screenshot");
  std::filesystem::remove(file);
}
BENCHMARK(BM_SaveScreenshotCanvas)->Unit(benchmark::kMicrosecond);

void BM_SdlSaveBmpCanvas(benchmark::State& state) {
  SdlSession sdl;
  if (!sdl.Ok()) return state.SkipWithError("SDL did not start");
  const std::string file = ScratchFile("vantel-bench-sdl-screen.bmp");
  SDL_FillRect(sdl.Canvas(), nullptr, SDL_MapRGB(sdl.Canvas()->format, 0, 0, 255));
  for (auto _ : state)
    if (SDL_SaveBMP(sdl.Canvas(), file.c_str()) != 0) return state.SkipWithError("SDL_SaveBMP failed");
  std::filesystem::remove(file);
}
BENCHMARK(BM_SdlSaveBmpCanvas)->Unit(benchmark::kMicrosecond);

const int kTargets[] = {
    bench::AddRatio("demonstration frame vs the same frame in SDL2 + SDL_ttf", "BM_DemoFrame", "BM_SdlDemoFrame",
                    bench::Bound::AtMost, 0.25),
    bench::AddRatio("BlitTransparent 16x16 vs keyed SDL_BlitSurface", "BM_BlitTransparent16x16",
                    "BM_SdlBlitColorKey16x16", bench::Bound::AtMost, 1.0),
    bench::AddRatio("BlitStretched 16x8 to 32x24 vs SDL_BlitScaled", "BM_BlitStretched16x8To32x24",
                    "BM_SdlBlitScaled16x8To32x24", bench::Bound::AtMost, 1.0),
    bench::AddRatio("PrintText (font per call) vs SDL_ttf (font opened once)", "BM_PrintTextCounterLine",
                    "BM_SdlTtfCounterLineFontOpenedOnce", bench::Bound::AtMost, 1.0),
    bench::AddRatio("LoadBitmapSurface of the sprite vs SDL_LoadBMP", "BM_LoadBitmapSurfaceSprite",
                    "BM_SdlLoadBmpSprite", bench::Bound::AtMost, 1.0),
    bench::AddRatio("SaveScreenshot of the canvas vs SDL_SaveBMP", "BM_SaveScreenshotCanvas", "BM_SdlSaveBmpCanvas",
                    bench::Bound::AtMost, 0.5),
};

}  // namespace
