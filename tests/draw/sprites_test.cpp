// Sprite copies at every depth: which source pixels land where after clipping, the colour key, scaling,
// the target of BlitTransparentOn, and nothing drawn while inactive or without a source.
#include "draw/sprites.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "app/app_state.h"
#include "display/surfaces.h"
#include "draw/rectangles.h"
#include "tests/support/display_fixture.h"
#include "tests/support/surface_pixels.h"

namespace {

using testdisplay::Box;

constexpr int kSourceSize = 32;
// Source pixels of this row and column are the colour key.
constexpr int kKeyRow = 5;
constexpr int kKeyColumn = 6;

// Every source pixel distinct and never 0, which is the cleared canvas.
PixelColor SourcePixel(int x, int y) {
  if (x == kKeyColumn || y == kKeyRow) return TransparentColor;
  const PixelColor base = ScreenBpp == 8 ? 1 : ScreenBpp == 16 ? 0x1000 : 0x100000;
  return base + static_cast<PixelColor>(ScreenBpp == 8 ? (y * 7 + x) % 250 : y * kSourceSize + x);
}

// What the canvas must show after a copy of source rectangle (sx, sy, w, h) to (dx, dy), unscaled.
std::vector<Box> Copied(int dx, int dy, int sx, int sy, int w, int h, bool keyed) {
  std::vector<Box> boxes;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const PixelColor p = SourcePixel(sx + i, sy + j);
      if (!keyed || p != TransparentColor) boxes.push_back({dx + i, dy + j, 1, 1, p});
    }
  return boxes;
}

class SpritesTest : public testdisplay::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    source_ = CreateOffscreenSurface(kSourceSize, kSourceSize);
    ASSERT_NE(source_, nullptr);
    ASSERT_TRUE(SetTransparentKey(source_));
    for (int y = 0; y < kSourceSize; ++y)
      for (int x = 0; x < kSourceSize; ++x) FillRectangleOn(x, y, 1, 1, SourcePixel(x, y), source_);
    ASSERT_TRUE(ClearSurface(pCanvas));
  }
  void TearDown() override {
    if (source_ != nullptr) source_->Release();
    DisplayTest::TearDown();
  }
  IDirectDrawSurface7* source_ = nullptr;
};

TEST_P(SpritesTest, TransparentCopiesAreClippedToTheScreen) {
  const struct {
    const char* name;
    int dx, dy, sx, sy, w, h;
    std::vector<Box> expected;
  } cases[] = {
      {"wholly on the screen", 10, 20, 3, 4, 16, 8, Copied(10, 20, 3, 4, 16, 8, true)},
      {"over the top-left corner", -5, -6, 3, 4, 16, 8, Copied(0, 0, 8, 10, 11, 2, true)},
      {"over the bottom-right corner", 790, 595, 3, 4, 16, 8, Copied(790, 595, 3, 4, 10, 5, true)},
      {"ending at the left edge", -16, 20, 0, 0, 16, 16, {}},
      {"past the left edge", -17, 20, 0, 0, 16, 16, {}},
      {"starting at the right edge", 800, 20, 0, 0, 16, 16, {}},
      {"past the right edge", 801, 20, 0, 0, 16, 16, {}},
      {"ending at the top edge", 20, -16, 0, 0, 16, 16, {}},
      {"past the top edge", 20, -17, 0, 0, 16, 16, {}},
      {"starting at the bottom edge", 20, 600, 0, 0, 16, 16, {}},
      {"past the bottom edge", 20, 601, 0, 0, 16, 16, {}},
      {"one pixel left on the screen", -15, 599, 0, 0, 16, 16, Copied(0, 599, 15, 0, 1, 1, true)},
      {"a source reaching past its surface", 10, 10, 20, 0, 16, 4, {}},
      // Sums past the int range do not wrap: the copy is cut to the screen as any other.
      {"a size reaching past the int range", 790, 20, 0, 0, INT_MAX, 8, Copied(790, 20, 0, 0, 10, 8, true)},
      {"a corner at the far end of the int range", INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ClearSurface(pCanvas));
    BlitTransparent(c.dx, c.dy, c.sx, c.sy, c.w, c.h, source_);
    EXPECT_TRUE(testdisplay::CanvasShows(0, c.expected));
  }
}

TEST_P(SpritesTest, KeyedPixelsLeaveTheCanvasAsItWas) {
  FillRectangle(0, 0, 800, 600, 0x3);
  BlitTransparent(100, 100, 0, 0, 16, 16, source_);
  std::vector<Box> expected = Copied(100, 100, 0, 0, 16, 16, true);
  EXPECT_TRUE(testdisplay::CanvasShows(0x3, expected));
  // The keyed column and row are really there: the opaque copy brings them along.
  BlitOpaque(200, 100, 0, 0, 16, 16, source_);
  expected = Copied(100, 100, 0, 0, 16, 16, true);
  for (const Box& b : Copied(200, 100, 0, 0, 16, 16, false)) expected.push_back(b);
  EXPECT_TRUE(testdisplay::CanvasShows(0x3, expected));
}

TEST_P(SpritesTest, OpaqueCopiesAreNotClipped) {
  BlitOpaque(10, 20, 3, 4, 16, 8, source_);
  EXPECT_TRUE(testdisplay::CanvasShows(0, Copied(10, 20, 3, 4, 16, 8, false)));
  ASSERT_TRUE(ClearSurface(pCanvas));
  BlitOpaque(790, 20, 0, 0, 16, 8, source_);
  BlitOpaque(-1, 20, 0, 0, 16, 8, source_);
  BlitOpaque(0, 0, INT_MAX, INT_MAX, INT_MAX, INT_MAX, source_);
  EXPECT_TRUE(testdisplay::CanvasShows(0, {})) << "a copy overhanging the canvas is refused whole";
}

TEST_P(SpritesTest, StretchedCopiesScaleTheSourceOntoTheDestination) {
  BlitStretched(10, 20, 3, 4, 16, 8, 32, 24, source_);
  std::vector<Box> expected;
  for (int j = 0; j < 24; ++j)
    for (int i = 0; i < 32; ++i) expected.push_back({10 + i, 20 + j, 1, 1, SourcePixel(3 + i / 2, 4 + j / 3)});
  EXPECT_TRUE(testdisplay::CanvasShows(0, expected)) << "twice as wide, three times as high, key included";

  // Over the top-left corner the source is cut as if unscaled: {8, 10, 19, 12} onto {0, 0, 32, 24}.
  ASSERT_TRUE(ClearSurface(pCanvas));
  BlitStretched(-5, -6, 3, 4, 16, 8, 32, 24, source_);
  EXPECT_EQ(testdisplay::CanvasPixel(0, 0), SourcePixel(8, 10));
  EXPECT_EQ(testdisplay::CanvasPixel(31, 23), SourcePixel(18, 11));
  EXPECT_EQ(testdisplay::CanvasPixel(32, 0), 0u);
  EXPECT_EQ(testdisplay::CanvasPixel(0, 24), 0u);

  // Over the bottom-right corner the destination still overhangs, so nothing is drawn.
  ASSERT_TRUE(ClearSurface(pCanvas));
  BlitStretched(790, 595, 3, 4, 16, 8, 32, 24, source_);
  BlitStretched(INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, source_);
  EXPECT_TRUE(testdisplay::CanvasShows(0, {}));
}

TEST_P(SpritesTest, TransparentCopiesOnAnotherTargetKeepToTheScreenBounds) {
  IDirectDrawSurface7* target = CreateOffscreenSurface(32, 32);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(ClearSurface(target));
  BlitTransparentOn(4, 4, 0, 0, 16, 16, source_, target);
  EXPECT_EQ(testpixels::At(target, 4, 4), SourcePixel(0, 0));
  EXPECT_EQ(testpixels::At(target, 19, 19), SourcePixel(15, 15));
  EXPECT_EQ(testpixels::At(target, 4 + kKeyColumn, 4), 0u) << "keyed";
  // Inside the screen but overhanging the small target: refused whole.
  BlitTransparentOn(20, 0, 0, 0, 16, 16, source_, target);
  EXPECT_EQ(testpixels::At(target, 31, 0), 0u);
  EXPECT_EQ(testpixels::At(target, 20, 0), 0u);
  EXPECT_TRUE(testdisplay::CanvasShows(0, {})) << "the canvas is not the target";
  target->Release();
}

TEST_P(SpritesTest, NothingIsDrawnWhileInactiveOrWithoutASource) {
  const std::function<void(IDirectDrawSurface7*)> copies[] = {
      [](IDirectDrawSurface7* s) { BlitOpaque(10, 20, 0, 0, 16, 8, s); },
      [](IDirectDrawSurface7* s) { BlitStretched(10, 20, 0, 0, 16, 8, 32, 24, s); },
      [](IDirectDrawSurface7* s) { BlitTransparent(10, 20, 0, 0, 16, 8, s); },
      [](IDirectDrawSurface7* s) { BlitTransparentOn(10, 20, 0, 0, 16, 8, s, pCanvas); },
  };
  AppActive = false;
  for (const auto& copy : copies) copy(source_);
  AppActive = true;
  for (const auto& copy : copies) copy(nullptr);
  EXPECT_TRUE(testdisplay::CanvasShows(0, {}));
}

INSTANTIATE_TEST_SUITE_P(Depths, SpritesTest, ::testing::Values(8, 16, 32));

}  // namespace
