// COLORREF to pixel: truncation to 5-6-5, exact X8R8G8B8, and the nearest palette entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/color_convert.h"

namespace {

TEST(ColorConvertTest, SixteenAndThirtyTwoBitsTruncateOrKeepTheComponents) {
  struct Case {
    COLORREF color;
    std::uint32_t sixteen;
    std::uint32_t thirtyTwo;
  };
  const Case cases[] = {
      {RGB(0, 0, 0), 0x0000, 0x000000},
      {RGB(255, 255, 255), 0xFFFF, 0xFFFFFF},
      {RGB(255, 0, 0), 0xF800, 0xFF0000},
      {RGB(0, 255, 0), 0x07E0, 0x00FF00},
      {RGB(0, 0, 255), 0x001F, 0x0000FF},
      {RGB(7, 3, 7), 0x0000, 0x070307},  // below one step of each 5-6-5 component
      {RGB(8, 4, 8), 0x0821, 0x080408},
      {RGB(0x12, 0x34, 0x56), 0x11AA, 0x123456},
      {0x01000000 | RGB(1, 2, 3), 0x0000, 0x010203},  // only the low 24 bits count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour 0x" << std::hex << c.color);
    EXPECT_EQ(gdi::PixelFromColor(c.color, 16, nullptr), c.sixteen);
    EXPECT_EQ(gdi::PixelFromColor(c.color, 32, nullptr), c.thirtyTwo);
  }
}

TEST(ColorConvertTest, EightBitsTakeTheNearestEntryAndTheLowestIndexOnTies) {
  std::vector<std::uint32_t> palette(256, 0x808080);
  palette[3] = 0xFF0000;
  palette[9] = 0xFF0000;  // the same colour again: index 3 wins
  palette[20] = 0x00FF00;
  palette[30] = 0x0000F0;
  palette[40] = 0x000010;
  palette[41] = 0x000030;  // 0x000020 lies as far from 40 as from 41
  struct Case {
    COLORREF color;
    std::uint32_t index;
  };
  const Case cases[] = {
      {RGB(255, 0, 0), 3},  {RGB(250, 10, 5), 3}, {RGB(0, 255, 0), 20},  {RGB(0, 0, 255), 30},
      {RGB(0, 0, 0x20), 40}, {RGB(0x80, 0x80, 0x80), 0}, {RGB(0x7F, 0x81, 0x80), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour 0x" << std::hex << c.color);
    EXPECT_EQ(gdi::PixelFromColor(c.color, 8, palette.data()), c.index);
  }
}

}  // namespace
