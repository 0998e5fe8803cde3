// The display fixture: the shell's window and display on the headless host.
#include "tests/support/display_fixture.h"

#include <cstdio>

#include "app/app_state.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "display/surfaces.h"
#include "platform/testing/hooks.h"

namespace testdisplay {

void Start(int bpp) {
  testhooks::ResetPlatform();
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.lpszClassName = "game";
  ASSERT_NE(RegisterClassA(&wc), 0);
  hMainWnd = CreateWindowExA(0, "game", "game", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hMainWnd, nullptr);
  ShowWindow(hMainWnd, SW_SHOWNORMAL);
  ScreenWidth = 800;
  ScreenHeight = 600;
  SurfaceMemory = 3;
  SurfaceCount = 0;
  ASSERT_TRUE(InitDirectDraw(hMainWnd, bpp));
}

void EndTurn() {
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

void Stop() {
  ShutdownDirectDraw();
  if (IsWindow(hMainWnd)) DestroyWindow(hMainWnd);
  hMainWnd = nullptr;
  AppActive = false;
  QuitRequested = false;
  testhooks::ResetPlatform();
}

PixelColor CanvasPixel(int x, int y) {
  int pitch = 0;
  int height = 0;
  const auto* bytes = static_cast<const std::uint8_t*>(GetSurfacePointer(pCanvas));
  if (bytes == nullptr || !GetSurfaceLayout(pitch, height, pCanvas)) return 0xDEADBEEF;
  const std::uint8_t* p = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
  switch (ScreenBpp) {
    case 8:
      return p[x];
    case 16:
      return static_cast<PixelColor>(p[2 * x] | (p[2 * x + 1] << 8));
    default:
      return static_cast<PixelColor>(p[4 * x] | (p[4 * x + 1] << 8) | (p[4 * x + 2] << 16)) |
             (static_cast<PixelColor>(p[4 * x + 3]) << 24);
  }
}

std::string FirstWrongPixel(int x, int y, int w, int h, PixelColor expected) {
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) {
      const PixelColor actual = CanvasPixel(col, row);
      if (actual == expected) continue;
      char report[128];
      std::snprintf(report, sizeof report, "first wrong pixel (%d, %d) is 0x%X, expected 0x%X", col, row, actual,
                    expected);
      return report;
    }
  return "";
}

}  // namespace testdisplay

namespace testdisplay {

std::vector<PixelColor> CanvasSnapshot() {
  std::vector<PixelColor> pixels;
  pixels.reserve(static_cast<std::size_t>(ScreenWidth) * static_cast<std::size_t>(ScreenHeight));
  int pitch = 0;
  int height = 0;
  const auto* bytes = static_cast<const std::uint8_t*>(GetSurfacePointer(pCanvas));
  if (bytes == nullptr || !GetSurfaceLayout(pitch, height, pCanvas)) return pixels;
  const int size = ScreenBpp / 8;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      const std::uint8_t* p = bytes + static_cast<std::ptrdiff_t>(y) * pitch + x * size;
      PixelColor value = 0;
      for (int b = 0; b < size; ++b) value |= static_cast<PixelColor>(p[b]) << (8 * b);
      pixels.push_back(value);
    }
  return pixels;
}

::testing::AssertionResult CanvasShows(PixelColor background, const std::vector<Box>& boxes) {
  const int w = ScreenWidth;
  const int h = ScreenHeight;
  std::vector<PixelColor> expected(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), background);
  for (const Box& b : boxes)
    for (int y = b.y; y < b.y + b.h; ++y)
      for (int x = b.x; x < b.x + b.w; ++x)
        if (x >= 0 && y >= 0 && x < w && y < h) expected[static_cast<std::size_t>(y * w + x)] = b.color;
  const std::vector<PixelColor> actual = CanvasSnapshot();
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "canvas cannot be read";
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i])
      return ::testing::AssertionFailure() << "first wrong pixel (" << i % w << ", " << i / w << ") is 0x" << std::hex
                                           << actual[i] << ", expected 0x" << expected[i];
  return ::testing::AssertionSuccess();
}

}  // namespace testdisplay
