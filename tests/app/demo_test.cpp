// The demonstration game: its colours and sprite, the markers' positions for the pointer's x, the background
// and lines, the counter line, a frame without the sprite file, and a whole run with F12 held.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/demo/demo_game.h"
#include "app/fps_internal.h"
#include "platform/testing/hooks.h"
#include "tests/support/display_fixture.h"
#include "tests/support/scripted_screen.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/temp_dir.h"

namespace {

using testdisplay::CanvasPixel;

constexpr int kMarkerSize = 16;

struct Corner {
  int x, y;
};

// Whether the marker sprite's opaque pixels sit at `corner` of the canvas, and only line or background
// shows through its keyed ones.
::testing::AssertionResult MarkerAt(Corner corner) {
  for (int j = 0; j < kMarkerSize; ++j)
    for (int i = 0; i < kMarkerSize; ++i) {
      const PixelColor sprite = testpixels::At(pButtonSurface, i, j);
      const PixelColor shown = CanvasPixel(corner.x + i, corner.y + j);
      const bool ok = sprite == TransparentColor ? shown == ColorBlue || shown == ColorWhite : shown == sprite;
      if (!ok)
        return ::testing::AssertionFailure() << "marker pixel (" << i << ", " << j << ") at (" << corner.x + i << ", "
                                             << corner.y + j << ") is 0x" << std::hex << shown;
    }
  return ::testing::AssertionSuccess();
}

// Whether the box at `corner` holds nothing but background and line.
bool OnlyBackgroundAndLineAt(Corner corner) {
  for (int j = 0; j < kMarkerSize; ++j)
    for (int i = 0; i < kMarkerSize; ++i) {
      const PixelColor shown = CanvasPixel(corner.x + i, corner.y + j);
      if (shown != ColorBlue && shown != ColorWhite) return false;
    }
  return true;
}

class DemoTest : public testdisplay::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    InitColors();
    MouseX = 0;
    MouseY = 0;
  }
  void TearDown() override {
    if (pButtonSurface != nullptr) pButtonSurface->Release();
    pButtonSurface = nullptr;
    DisplayTest::TearDown();
  }
};

TEST_P(DemoTest, InitColorsMatchesTheColorsAndLoadsTheButton) {
  EXPECT_EQ(ColorBlue, MatchColor(0, 0, 255));
  EXPECT_EQ(ColorWhite, MatchColor(255, 255, 255));
  EXPECT_EQ(ColorDarkRed, MatchColor(128, 0, 0));
  ASSERT_NE(pButtonSurface, nullptr);
  const testpixels::SurfaceSize size = testpixels::SizeOf(pButtonSurface);
  EXPECT_GE(size.width, kMarkerSize);
  EXPECT_GE(size.height, kMarkerSize);
  EXPECT_EQ(testpixels::At(pButtonSurface, 0, 0), TransparentColor) << "the round button's corner is keyed";
}

TEST_P(DemoTest, MarkersSlideAlongTheLinesByThePointersX) {
  const struct {
    int speed;
    Corner a, b;
  } cases[] = {
      {0, {96, 96}, {696, 96}},
      // Truncation cuts a rightward fraction away but moves a leftward one a whole pixel.
      {1, {96, 96}, {695, 96}},
      {100, {178, 151}, {613, 151}},
      {725, {696, 496}, {96, 496}},
      // Past the ends of the lines: the markers are not held there.
      {799, {757, 536}, {34, 536}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    MouseX = c.speed;
    DrawFrame();
    EXPECT_TRUE(MarkerAt(c.a)) << "marker A";
    EXPECT_TRUE(MarkerAt(c.b)) << "marker B";
  }
}

TEST_P(DemoTest, TheFrameIsBlueWithTwoWhiteLinesAndIsPresented) {
  MouseX = 0;
  DrawFrame();
  testdisplay::EndTurn();
  const Corner white[] = {{250, 200}, {550, 200}, {400, 300}, {700, 500}, {100, 500}, {699, 499}};
  for (const Corner& p : white) EXPECT_EQ(CanvasPixel(p.x, p.y), ColorWhite) << p.x << ", " << p.y;
  const Corner blue[] = {{0, 0}, {799, 599}, {250, 210}, {400, 320}, {10, 300}, {700, 520}};
  for (const Corner& p : blue) EXPECT_EQ(CanvasPixel(p.x, p.y), ColorBlue) << p.x << ", " << p.y;
  const testhooks::FrameCopy& screen = testhooks::LastScreen();
  ASSERT_EQ(screen.width, 800);
  ASSERT_EQ(screen.height, 600);
  const std::vector<PixelColor> canvas = testdisplay::CanvasSnapshot();
  const std::size_t size = static_cast<std::size_t>(ScreenBpp / 8);
  ASSERT_EQ(screen.pixels.size(), canvas.size() * size);
  for (std::size_t i = 0; i < canvas.size(); ++i) {
    PixelColor shown = 0;
    for (std::size_t b = 0; b < size; ++b) shown |= static_cast<PixelColor>(screen.pixels[i * size + b]) << (8 * b);
    ASSERT_EQ(shown, canvas[i]) << "screen pixel " << i % 800 << ", " << i / 800;
  }
}

TEST_P(DemoTest, TheCounterLineShowsTheRateAndThePointer) {
  const struct {
    std::int32_t rate;
    int x, y;
    const char* line;
  } cases[] = {{60, 400, 300, "060   400 300"}, {1000, 5, 42, "1000   005 042"}, {0, 0, 0, "000   000 000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The next GetFps returns the rate without measuring.
    FpsRate = c.rate;
    FpsCallCount = 0;
    MouseX = c.x;
    MouseY = c.y;
    DrawFrame();
    // The rows above the lines hold only the counter line on blue.
    std::vector<PixelColor> frame = testdisplay::CanvasSnapshot();
    frame.resize(800 * 90);
    FillRectangle(0, 0, 800, 90, ColorBlue);
    PrintText(60, 30, 20, 0xFFFFFF, c.line);
    std::vector<PixelColor> expected = testdisplay::CanvasSnapshot();
    expected.resize(800 * 90);
    EXPECT_TRUE(frame == expected);
    EXPECT_NE(std::count(frame.begin(), frame.end(), ColorBlue), 800 * 90) << "some text was drawn";
  }
}

TEST_P(DemoTest, WithoutTheSpriteFileFramesHaveNoMarkers) {
  pButtonSurface->Release();
  testfiles::TempDir empty;
  {
    testfiles::WorkingDirectory cwd(empty.Path());
    InitColors();
  }
  EXPECT_EQ(pButtonSurface, nullptr);
  MouseX = 100;
  DrawFrame();
  EXPECT_TRUE(OnlyBackgroundAndLineAt({178, 151}));
  EXPECT_TRUE(OnlyBackgroundAndLineAt({613, 151}));
  EXPECT_EQ(CanvasPixel(400, 300), ColorWhite);
}

INSTANTIATE_TEST_SUITE_P(Depths, DemoTest, ::testing::Values(8, 16, 32));

// The marker as screen.bmp must hold it at 16 bits: button.bmp's top-left 16 x 16 (24 bits, bottom-up,
// 40-byte header) cut to 5-6-5, with -1 where it is magenta.
std::vector<int> MarkerIn565() {
  const testfiles::Bytes bmp = testfiles::ReadBytes("data/button.bmp");
  const std::size_t offset = testfiles::Le32(bmp, 10);
  const int width = static_cast<int>(testfiles::Le32(bmp, 18));
  const int height = static_cast<int>(testfiles::Le32(bmp, 22));
  const std::size_t row = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
  std::vector<int> marker;
  for (int y = 0; y < kMarkerSize; ++y)
    for (int x = 0; x < kMarkerSize; ++x) {
      const std::size_t at = offset + static_cast<std::size_t>(height - 1 - y) * row + static_cast<std::size_t>(x) * 3;
      const int b = bmp[at], g = bmp[at + 1], r = bmp[at + 2];
      marker.push_back(r == 255 && g == 0 && b == 255 ? -1 : ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    }
  return marker;
}

TEST(DemoRunTest, HoldingF12WritesTheFrameToScreenBmp) {
  testfiles::TempDir dir;
  std::filesystem::create_directory_symlink(std::filesystem::absolute("data"), dir.Path() / "data");
  const std::vector<int> marker = MarkerIn565();
  testfiles::WorkingDirectory cwd(dir.Path());
  testhooks::ResetPlatform();
  testscreen::Install([](host::EventSink& sink, int pump) {
    if (pump == 1) sink.MouseMoved(100, 300);
    if (pump == 20) testhooks::SetKeyState(VK_F12, true);
    if (pump == 30) testhooks::SetKeyState(VK_F12, false);
    if (pump == 40) testhooks::SetKeyState(VK_ESCAPE, true);
  });
  static char commandLine[] = "";
  EXPECT_EQ(WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL), 0);
  testhooks::ResetPlatform();
  const testfiles::Bytes shot = testfiles::ReadBytes("screen.bmp");
  ASSERT_EQ(shot.size(), 960066u);
  auto pixel = [&](int x, int y) {
    return testfiles::Le16(shot, 66 + static_cast<std::size_t>((599 - y) * 1600 + 2 * x));
  };
  constexpr int kBlue = 0x001F;
  constexpr int kWhite = 0xFFFF;
  const Corner corners[] = {{178, 151}, {613, 151}};
  for (const Corner& c : corners)
    for (int j = 0; j < kMarkerSize; ++j)
      for (int i = 0; i < kMarkerSize; ++i) {
        const int want = marker[static_cast<std::size_t>(j * kMarkerSize + i)];
        if (want >= 0) {
          ASSERT_EQ(pixel(c.x + i, c.y + j), want) << "marker at " << c.x << ", " << c.y;
        }
      }
  // Everywhere off the markers and the counter line the frame is blue, or white on the lines.
  int whites = 0;
  for (int y = 60; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      bool inMarker = false;
      for (const Corner& c : corners)
        inMarker = inMarker || (x >= c.x && x < c.x + kMarkerSize && y >= c.y && y < c.y + kMarkerSize);
      if (inMarker) continue;
      const int p = pixel(x, y);
      ASSERT_TRUE(p == kBlue || p == kWhite) << x << ", " << y << " is 0x" << std::hex << p;
      whites += p == kWhite ? 1 : 0;
    }
  EXPECT_GT(whites, 1100);
  EXPECT_LE(whites, 1201) << "the two lines share one pixel";
}

}  // namespace
