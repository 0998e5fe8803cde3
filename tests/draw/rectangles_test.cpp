// Rectangles: fills, outlines, bevels and clipped forms at every depth, against the pixels they must leave.
#include "draw/rectangles.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "app/app_state.h"
#include "display/surfaces.h"
#include "tests/support/display_fixture.h"

namespace {

using testdisplay::Box;
using testdisplay::CanvasShows;

// All three fit in one byte, so they work at every depth; they differ from each other and from the
// cleared 0, so a pixel shows which call set it.
constexpr PixelColor A = 0x5A;
constexpr PixelColor B = 0x3C;
constexpr PixelColor C = 0x77;

// The expected boxes are checked over a canvas cleared to 0 and may overlap, as at an outline's
// corners. An empty list means that no pixel may change.
struct RectangleCase {
  const char* name;
  std::function<void()> draw;
  std::vector<Box> expected;
};

// The list is built once and shared by both tests that use it. The lambdas draw only when called,
// so the display must be running by then. In the unclipped outlines each edge stands or falls
// alone: at x 790 with width 20, top and bottom would reach 809 and the right edge lies at 809, so
// only the left column appears.
const std::vector<RectangleCase>& Cases() {
  static const std::vector<RectangleCase> cases = {
      {"fill 1x1 sets one pixel", [] { FillRectangle(7, 9, 1, 1, C); }, {{7, 9, 1, 1, C}}},
      {"fill covers x..x+w-1", [] { FillRectangle(10, 20, 30, 5, C); }, {{10, 20, 30, 5, C}}},
      {"fill whole canvas", [] { FillRectangle(0, 0, 800, 600, C); }, {{0, 0, 800, 600, C}}},
      {"fill one column past the right edge draws nothing", [] { FillRectangle(700, 0, 101, 10, C); }, {}},
      {"fill above the top draws nothing", [] { FillRectangle(0, -1, 10, 10, C); }, {}},
      {"fill of zero width draws nothing", [] { FillRectangle(10, 10, 0, 10, C); }, {}},
      {"fill of negative height draws nothing", [] { FillRectangle(10, 10, 5, -3, C); }, {}},
      {"outline", [] { DrawRectangle(110, 110, 20, 20, C); },
       {{110, 129, 20, 1, C}, {129, 110, 1, 20, C}, {110, 110, 20, 1, C}, {110, 110, 1, 20, C}}},
      {"outline overhanging the right edge shows only its left column",
       [] { DrawRectangle(790, 10, 20, 5, C); }, {{790, 10, 1, 5, C}}},
      {"bevel corners", [] { DrawBevel(10, 10, 5, 5, A, B); },
       {{10, 14, 5, 1, B}, {14, 10, 1, 5, B}, {10, 10, 5, 1, A}, {10, 10, 1, 5, A}}},
      {"bevel 1x1 takes the top-left colour", [] { DrawBevel(3, 3, 1, 1, A, B); }, {{3, 3, 1, 1, A}}},
      {"clipped outline equal to its clip shows bottom and right",
       [] { DrawClippedRectangle(100, 100, 50, 40, 100, 100, 50, 40, C); },
       {{100, 139, 50, 1, C}, {149, 100, 1, 40, C}}},
      {"clipped outline strictly inside shows all four edges",
       [] { DrawClippedRectangle(110, 110, 20, 20, 100, 100, 50, 40, C); },
       {{110, 129, 20, 1, C}, {129, 110, 1, 20, C}, {110, 110, 20, 1, C}, {110, 110, 1, 20, C}}},
      {"clipped outline crossing both sides is cut and loses its sides",
       [] { DrawClippedRectangle(90, 110, 100, 10, 100, 100, 50, 40, C); },
       {{100, 110, 50, 1, C}, {100, 119, 50, 1, C}}},
      {"clipped outline right of the clip draws nothing",
       [] { DrawClippedRectangle(500, 110, 10, 10, 100, 100, 50, 40, C); }, {}},
      {"clipped fill is the intersection", [] { FillClippedRectangle(90, 95, 100, 100, 100, 100, 50, 40, C); },
       {{100, 100, 50, 40, C}}},
      {"clipped fill with no overlap draws nothing",
       [] { FillClippedRectangle(10, 10, 10, 10, 100, 100, 50, 40, C); }, {}},
      // Edges past the int range are summed without wrapping, so they are cut or refused as any other.
      {"fill reaching past the int range draws nothing",
       [] {
         // 10 + INT_MAX wrapped to an int would be negative and seem to lie within the 800
         // columns.
         FillRectangle(10, 10, INT_MAX, 5, C);
         FillRectangle(INT_MAX, INT_MAX, INT_MAX, INT_MAX, C);
       },
       {}},
      {"outline reaching past the int range shows only its left column",
       [] { DrawRectangle(790, 10, INT_MAX, 5, C); }, {{790, 10, 1, 5, C}}},
      {"clipped outline reaching past the int range is cut to the clip",
       [] { DrawClippedRectangle(120, 110, INT_MAX, 10, 100, 100, 50, 40, C); },
       {{120, 110, 30, 1, C}, {120, 119, 30, 1, C}, {120, 110, 1, 10, C}}},
      {"clipped fill reaching past the int range is cut to the clip",
       [] {
         // The clip covers columns 100 to 149, so a fill from 120 is cut to 30 columns.
         FillClippedRectangle(120, 110, INT_MAX, 10, 100, 100, 50, 40, C);
         // INT_MIN + INT_MAX is -1, so this rectangle ends left of and above the clip at 0 and
         // adds nothing.
         FillClippedRectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, INT_MAX, INT_MAX, C);
       },
       {{120, 110, 30, 10, C}}},
  };
  return cases;
}

class RectanglesTest : public testdisplay::DisplayTest {};

TEST_P(RectanglesTest, EachCaseLeavesExactlyItsPixels) {
  for (const RectangleCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Cases share one canvas, so each needs it cleared of the pixels of the one before.
    ASSERT_TRUE(ClearSurface(pCanvas));
    c.draw();
    EXPECT_TRUE(CanvasShows(0, c.expected));
  }
}

TEST_P(RectanglesTest, NothingIsDrawnWhileInactive) {
  ASSERT_TRUE(ClearSurface(pCanvas));
  AppActive = false;
  // No clearing is needed between cases: a pixel drawn by any of them would remain for the check
  // at the end.
  for (const RectangleCase& c : Cases()) c.draw();
  AppActive = true;
  EXPECT_TRUE(CanvasShows(0, {}));
}

TEST_P(RectanglesTest, OnTwinsDrawOnTheGivenSurfaceOnly) {
  IDirectDrawSurface7* target = CreateOffscreenSurface(32, 32);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(ClearSurface(target));
  ASSERT_TRUE(ClearSurface(pCanvas));
  // The calls are layered so that each leaves pixels the later ones do not cover: A fills the
  // target, B outlines it, the bevel lies one pixel inside, and the two C shapes come last.
  FillRectangleOn(0, 0, 32, 32, A, target);
  DrawRectangleOn(0, 0, 32, 32, B, target);
  DrawBevelOn(1, 1, 30, 30, B, A, target);
  DrawClippedRectangleOn(2, 2, 10, 10, 0, 0, 32, 32, C, target);
  // Cut by the clip to 20..31 both ways, which also covers the target's corner.
  FillClippedRectangleOn(20, 20, 40, 40, 0, 0, 32, 32, C, target);
  EXPECT_TRUE(CanvasShows(0, {}));
  // A fill that would overhang the small target is refused whole.
  FillRectangleOn(30, 30, 5, 5, B, target);
  const auto* pixels = static_cast<const std::uint8_t*>(GetSurfacePointer(target));
  int pitch = 0;
  int height = 0;
  ASSERT_TRUE(GetSurfaceLayout(pitch, height, target));
  const int size = ScreenBpp / 8;
  // Rows are found by pitch, which may exceed width times pixel size. Bytes are joined lowest
  // first: 3C 00 at 16 bits gives 0x003C.
  auto at = [&](int x, int y) {
    PixelColor v = 0;
    for (int b = 0; b < size; ++b) v |= static_cast<PixelColor>(pixels[y * pitch + x * size + b]) << (8 * b);
    return v;
  };
  // Pixel (0, 0) comes from the outline, (1, 1) and (30, 10) from the bevel's top-left and right
  // edges, and (2, 11) from the bottom edge of the clipped outline, 2 + 10 - 1.
  EXPECT_EQ(at(0, 0), B);
  EXPECT_EQ(at(1, 1), B);
  EXPECT_EQ(at(30, 10), A);
  EXPECT_EQ(at(2, 11), C);
  EXPECT_EQ(at(25, 25), C);
  // Still C because the refused fill at (30, 30) would have reached column 34; had it been cut to
  // fit instead, this pixel would be B.
  EXPECT_EQ(at(31, 31), C);
  target->Release();
}

INSTANTIATE_TEST_SUITE_P(Depths, RectanglesTest, ::testing::Values(8, 16, 32));

}  // namespace
