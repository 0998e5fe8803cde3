// Lines: the exact pixels of short lines in every direction, the demonstration's long diagonals, clipping at the
// canvas's edges, and nothing drawn while inactive.
#include "draw/lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/colors.h"
#include "display/surfaces.h"
#include "tests/support/display_fixture.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Fits in one byte, so the same value can be drawn and read back at 8, 16 and 32 bits, and differs
// from the cleared canvas's 0.
constexpr PixelColor kWhite = 0x5A;

// The white pixels of the canvas, row by row.
Pixels WhitePixels() {
  Pixels white;
  const std::vector<PixelColor> canvas = testdisplay::CanvasSnapshot();
  // The snapshot is row-major, 800 pixels to a row: index 1605 is x 5, y 2.
  for (std::size_t i = 0; i < canvas.size(); ++i)
    if (canvas[i] == kWhite) white.emplace_back(static_cast<int>(i % 800), static_cast<int>(i / 800));
  return white;
}

// The tables and UnclippedWalk list pixels in walking order, while WhitePixels scans by row;
// sorting makes the two comparable.
Pixels SortedByRow(Pixels pixels) {
  std::sort(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  return pixels;
}

// The pixels of the whole walk from (x1, y1) to (x2, y2), step by step, kept where they lie on the canvas.
Pixels UnclippedWalk(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  // The arithmetic is 64-bit so that neither the differences nor the doubled terms below overflow
  // for coordinates of int size.
  const std::int64_t dx = std::llabs(x2 - x1);
  const std::int64_t dy = std::llabs(y2 - y1);
  const std::int64_t sx = x2 < x1 ? -1 : 1;
  const std::int64_t sy = y2 < y1 ? -1 : 1;
  // Equal spans count as along x. For such a diagonal d stays at major, so both coordinates move
  // on every step.
  const bool alongX = dy <= dx;
  const std::int64_t major = alongX ? dx : dy;
  const std::int64_t minor = alongX ? dy : dx;
  Pixels pixels;
  // The sign of d decides whether the next step also moves the shorter axis. From (0, 0) to (4, 2)
  // d runs 0, 4, 0, 4, giving (1, 0), (2, 1), (3, 1), (4, 2).
  std::int64_t x = x1, y = y1, d = 2 * minor - major;
  for (std::int64_t i = 0;; ++i) {
    if (x >= 0 && x < 800 && y >= 0 && y < 600) pixels.emplace_back(static_cast<int>(x), static_cast<int>(y));
    // Checked after the pixel is kept, so both ends are included: major + 1 pixels, and one pixel
    // when the ends coincide.
    if (i == major) return pixels;
    // A tie, d equal to 0, stays on the current row or column. A line walked backwards can
    // therefore cover other pixels: (0, 0) to (4, 2) takes (1, 0), the reverse takes (1, 1).
    const bool minorStep = d > 0;
    d += minorStep ? 2 * (minor - major) : 2 * minor;
    if (alongX || minorStep) x += sx;
    if (!alongX || minorStep) y += sy;
  }
}

class LinesTest : public testdisplay::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // DrawLine takes no colour argument, so the white it draws with is set to the value the tests
    // look for. This follows the base SetUp, which has to run before pCanvas is cleared.
    ColorWhite = kWhite;
    ASSERT_TRUE(ClearSurface(pCanvas));
  }
};

TEST_P(LinesTest, ShortLinesCoverExactlyTheirPixels) {
  const struct {
    int x1, y1, x2, y2;
    Pixels pixels;
  } cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
      {0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {0, 0, 5, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}},
      {5, 5, 5, 5, {{5, 5}}},
      {10, 10, 10, 13, {{10, 10}, {10, 11}, {10, 12}, {10, 13}}},
      {20, 20, 23, 23, {{20, 20}, {21, 21}, {22, 22}, {23, 23}}},
      {30, 9, 27, 9, {{30, 9}, {29, 9}, {28, 9}, {27, 9}}},
      // Only the part on the canvas is drawn, pixel by pixel.
      {0, 0, -3, 0, {{0, 0}}},
      {797, 40, 803, 40, {{797, 40}, {798, 40}, {799, 40}}},
      {50, 598, 50, 602, {{50, 598}, {50, 599}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")");
    ASSERT_TRUE(ClearSurface(pCanvas));
    DrawLine(c.x1, c.y1, c.x2, c.y2);
    // Whole lists are compared, so a stray pixel fails as surely as a missing one.
    EXPECT_EQ(WhitePixels(), SortedByRow(c.pixels));
  }
}

TEST_P(LinesTest, TheDemonstrationDiagonalsStartAndEndAsTheyMust) {
  // With spans 600 and 400, d starts at 2 * 400 - 600 = 200, so the first step is already
  // diagonal; d then repeats 200, -200, 600, which moves y on two steps out of three.
  const struct {
    int x1, y1, x2, y2;
    Pixels start;
    Pixels end;
  } cases[] = {
      {100,
       100,
       700,
       500,
       {{100, 100},
        {101, 101},
        {102, 101},
        {103, 102},
        {104, 103},
        {105, 103},
        {106, 104},
        {107, 105},
        {108, 105},
        {109, 106}},
       {{698, 499}, {699, 499}, {700, 500}}},
      {700,
       100,
       100,
       500,
       {{700, 100}, {699, 101}, {698, 101}, {697, 102}, {696, 103}, {695, 103}, {694, 104}},
       {{102, 499}, {101, 499}, {100, 500}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")");
    ASSERT_TRUE(ClearSurface(pCanvas));
    DrawLine(c.x1, c.y1, c.x2, c.y2);
    const Pixels white = WhitePixels();
    // 600 steps along x plus the starting pixel.
    ASSERT_EQ(white.size(), 601u);
    for (const auto& [x, y] : c.start) EXPECT_EQ(testdisplay::CanvasPixel(x, y), kWhite) << x << ", " << y;
    for (const auto& [x, y] : c.end) EXPECT_EQ(testdisplay::CanvasPixel(x, y), kWhite) << x << ", " << y;
    // One pixel in every column, never more than half a pixel off the true line.
    std::vector<int> perColumn(800, 0);
    for (const auto& [x, y] : white) {
      ++perColumn[static_cast<std::size_t>(x)];
      // Dividing by the signed span serves both directions: on the second line, x 699 gives 100 +
      // 400 * -1 / -600 = 100.67, and the pixel drawn is at y 101.
      const double ideal = c.y1 + (c.y2 - c.y1) * static_cast<double>(x - c.x1) / (c.x2 - c.x1);
      EXPECT_LE(std::abs(y - ideal), 0.5) << x << ", " << y;
    }
    for (int x = 100; x <= 700; ++x) EXPECT_EQ(perColumn[static_cast<std::size_t>(x)], 1) << "column " << x;
  }
}

TEST_P(LinesTest, LinesCrossingTheEdgesDrawThePixelsOfTheWholeWalk) {
  // Clipping must not start the stepping afresh at the canvas's edge, or the pixels near it would
  // shift. Some lines appear in both directions because ties fall differently, and some never
  // touch the canvas.
  const struct {
    int x1, y1, x2, y2;
  } cases[] = {
      {-5000, 300, 5000, 310},  {5000, 310, -5000, 300},  {400, -3000, 410, 4000}, {410, 4000, 400, -3000},
      {-700, -900, 1500, 1700}, {1500, -900, -700, 1700}, {-300, 10, 200, 700},    {900, 700, 700, 500},
      {-10, 5, 810, 7},         {-1, -1, 800, 600},       {-3000, -3000, -1, -1},  {850, 100, 3000, 200},
      {799, 599, 799, 599},     {-20, 598, 20, 602},      {1000, -5, -1000, 607},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")");
    ASSERT_TRUE(ClearSurface(pCanvas));
    DrawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(WhitePixels(), SortedByRow(UnclippedWalk(c.x1, c.y1, c.x2, c.y2)));
  }
}

TEST_P(LinesTest, LinesAcrossTheIntRangeDrawOnlyTheirPixelsOnTheCanvas) {
  // 200 million steps, of which the canvas holds 800: only those are walked.
  DrawLine(-100000000, 0, 100000000, 300);
  const Pixels white = WhitePixels();
  ASSERT_EQ(white.size(), 800u);
  // The line passes y 150 at x 0 and rises by only about 0.001 across the canvas.
  for (const auto& [x, y] : white) EXPECT_NEAR(y, 150.0 + 300.0 * x / 200000000, 0.5) << x;
  // Differences that overflow an int.
  ASSERT_TRUE(ClearSurface(pCanvas));
  // This span is 2^32 - 1, which even an unsigned 32-bit step count plus one would not hold.
  DrawLine(INT_MIN, 7, INT_MAX, 7);
  DrawLine(9, INT_MAX, 9, INT_MIN);
  // The row and the column cross at (9, 7), which is counted once.
  EXPECT_EQ(WhitePixels().size(), 800u + 600u - 1u);
  EXPECT_EQ(testdisplay::CanvasPixel(0, 7), kWhite);
  EXPECT_EQ(testdisplay::CanvasPixel(9, 599), kWhite);
}

TEST_P(LinesTest, NothingIsDrawnWhileInactive) {
  AppActive = false;
  DrawLine(100, 100, 700, 500);
  // Switched back on before the check, since the flag is a global and must not stay off after the
  // test.
  AppActive = true;
  EXPECT_TRUE(testdisplay::CanvasShows(0, {}));
}

INSTANTIATE_TEST_SUITE_P(Depths, LinesTest, ::testing::Values(8, 16, 32));

}  // namespace
