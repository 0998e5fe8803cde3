// Text on the canvas: where the glyphs land and in what colour, the background left showing, and when the
// canvas's device context is and is not taken.
#include "draw/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/app_state.h"
#include "display/surfaces.h"
#include "draw/rectangles.h"
#include "platform/testing/hooks.h"
#include "tests/support/display_fixture.h"

namespace {

struct Extent {
  int changed = 0;
  int exact = 0;
  int left = 800, top = 600, right = -1, bottom = -1;
};

// Which canvas pixels differ from `background`, and how many hold exactly `textPixel`.
Extent ChangedPixels(PixelColor background, PixelColor textPixel) {
  Extent e;
  const std::vector<PixelColor> canvas = testdisplay::CanvasSnapshot();
  for (std::size_t i = 0; i < canvas.size(); ++i) {
    if (canvas[i] == background) continue;
    const int x = static_cast<int>(i % 800);
    const int y = static_cast<int>(i / 800);
    ++e.changed;
    e.exact += canvas[i] == textPixel ? 1 : 0;
    e.left = std::min(e.left, x);
    e.top = std::min(e.top, y);
    e.right = std::max(e.right, x);
    e.bottom = std::max(e.bottom, y);
  }
  return e;
}

// Whether the device context of the canvas can be had now; an armed GetDC failure still waiting says no.
bool CanvasDcAvailable() {
  HDC dc = nullptr;
  if (pCanvas->GetDC(&dc) != DD_OK) return false;
  pCanvas->ReleaseDC(dc);
  return true;
}

class TextTest : public testdisplay::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    blue_ = MatchColor(0, 0, 255);
    white_ = MatchColor(255, 255, 255);
    FillRectangle(0, 0, 800, 600, blue_);
  }
  PixelColor blue_ = 0;
  PixelColor white_ = 0;
};

TEST_P(TextTest, TheCounterLineLandsInItsCellInTheTextColor) {
  PrintText(60, 30, 20, 0xFFFFFF, "060   400 300");
  const Extent e = ChangedPixels(blue_, white_);
  ASSERT_GT(e.changed, 100);
  EXPECT_GT(e.exact, 20) << "the glyphs' solid parts are the text colour";
  EXPECT_GE(e.left, 60);
  EXPECT_GE(e.top, 30);
  EXPECT_LT(e.bottom, 50) << "a 20-pixel cell";
  EXPECT_LT(e.right, 60 + 13 * 20);
  EXPECT_GT(e.right, 60 + 13 * 5) << "thirteen characters wide";
}

TEST_P(TextTest, OnlyTheGlyphsArePainted) {
  PrintText(60, 30, 20, 0xFFFFFF, "   ");
  EXPECT_EQ(ChangedPixels(blue_, white_).changed, 0) << "blanks paint no background";
  PrintText(60, 30, 20, 0xFFFFFF, "I");
  EXPECT_EQ(testdisplay::CanvasPixel(60, 30), blue_) << "the cell's corner keeps the canvas";
}

TEST_P(TextTest, TheEmptyStringTakesTheContextAndDrawsNothing) {
  testhooks::FailCall(testhooks::Fault::GetDC, DDERR_CANTCREATEDC);
  PrintText(60, 30, 20, 0xFFFFFF, "");
  EXPECT_TRUE(CanvasDcAvailable()) << "the armed failure was spent on PrintText";
  PrintText(60, 30, 20, 0xFFFFFF, "");
  EXPECT_EQ(ChangedPixels(blue_, white_).changed, 0);
  EXPECT_TRUE(CanvasDcAvailable()) << "the context is given back";
}

TEST_P(TextTest, NothingWhileInactiveOrWithoutTheContext) {
  testhooks::FailCall(testhooks::Fault::GetDC, DDERR_CANTCREATEDC);
  AppActive = false;
  PrintText(60, 30, 20, 0xFFFFFF, "inactive");
  AppActive = true;
  EXPECT_FALSE(CanvasDcAvailable()) << "an inactive PrintText does not ask for the context";
  testhooks::FailCall(testhooks::Fault::GetDC, DDERR_SURFACELOST);
  PrintText(60, 30, 20, 0xFFFFFF, "no context");
  EXPECT_EQ(ChangedPixels(blue_, white_).changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, TextTest, ::testing::Values(8, 16, 32));

}  // namespace
