// The session's copy of the frame presented last on the headless host: rows packed, marked rows followed.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/host/host.h"
#include "platform/testing/hooks.h"

namespace {

host::Frame Frame16(const std::uint16_t* pixels, int width, int height, int pitch) {
  return {.pixels = pixels, .width = width, .height = height, .pitch = pitch, .bitsPerPixel = 16, .palette = nullptr};
}

TEST(SessionFrameCopy, KeepsTheLastFrameWithRowsPacked) {
  testhooks::ResetPlatform();
  host::Screen* screen = &host::TheScreen();
  const testhooks::FrameCopy& copy = testhooks::LastScreen();
  EXPECT_EQ(copy.presents, 0);

  // 3 x 2 at 16 bits in rows of 8 bytes: the last 2 bytes of each row are padding.
  const std::uint16_t wide[] = {1, 2, 3, 0xDEAD, 4, 5, 6, 0xBEEF};
  screen->Present(Frame16(wide, 3, 2, 8));
  EXPECT_EQ(copy.presents, 1);
  EXPECT_EQ(copy.width, 3);
  EXPECT_EQ(copy.height, 2);
  EXPECT_EQ(copy.bitsPerPixel, 16);
  const std::uint8_t packed16[] = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0};
  EXPECT_EQ(copy.pixels, std::vector<std::uint8_t>(std::begin(packed16), std::end(packed16)));
  EXPECT_TRUE(copy.palette.empty());

  std::uint32_t palette[256] = {};
  palette[7] = 0x00123456;
  const std::uint8_t indexed[] = {7, 9, 0xAA, 0xAA, 8, 7, 0xAA, 0xAA};
  screen->Present({.pixels = indexed, .width = 2, .height = 2, .pitch = 4, .bitsPerPixel = 8, .palette = palette});
  EXPECT_EQ(copy.presents, 2);
  EXPECT_EQ(copy.bitsPerPixel, 8);
  EXPECT_EQ(copy.pixels, (std::vector<std::uint8_t>{7, 9, 8, 7}));
  ASSERT_EQ(copy.palette.size(), 256u);
  EXPECT_EQ(copy.palette[7], 0x00123456u);

  const std::uint32_t rgb[] = {0x00FF0000, 0x0000FF00};
  screen->Present({.pixels = rgb, .width = 2, .height = 1, .pitch = 8, .bitsPerPixel = 32, .palette = nullptr});
  EXPECT_EQ(copy.bitsPerPixel, 32);
  EXPECT_EQ(copy.pixels, (std::vector<std::uint8_t>{0, 0, 0xFF, 0, 0, 0xFF, 0, 0}));
  EXPECT_TRUE(copy.palette.empty());

  // A new host starts a new copy.
  testhooks::ResetPlatform();
  EXPECT_EQ(testhooks::LastScreen().presents, 0);
  EXPECT_TRUE(testhooks::LastScreen().pixels.empty());
}

// A frame that marks its changed rows has only those copied, so the copy must still equal each frame
// presented; a new mode or a new shape is copied whole whatever the frame marks.
TEST(SessionFrameCopy, FollowsFramesThatMarkTheirChangedRows) {
  testhooks::ResetPlatform();
  host::Screen* screen = &host::TheScreen();
  const testhooks::FrameCopy& copy = testhooks::LastScreen();
  const auto bytes = [](std::initializer_list<std::uint16_t> pixels) {
    std::vector<std::uint8_t> packed(2 * pixels.size());
    std::size_t at = 0;
    for (const std::uint16_t pixel : pixels) {
      packed[at++] = std::uint8_t(pixel);
      packed[at++] = std::uint8_t(pixel >> 8);
    }
    return packed;
  };
  const std::uint8_t bottomRow[] = {0, 1};
  const std::uint8_t noRow[] = {0, 0};

  const std::uint16_t first[] = {1, 2, 3, 4};
  screen->Present(Frame16(first, 2, 2, 4));
  const std::uint16_t second[] = {1, 2, 7, 7};
  host::Frame frame = Frame16(second, 2, 2, 4);
  frame.rowsChanged = bottomRow;
  screen->Present(frame);
  EXPECT_EQ(copy.pixels, bytes({1, 2, 7, 7}));

  ASSERT_TRUE(screen->SetDisplayMode(2, 2, 16));
  const std::uint16_t afterMode[] = {5, 5, 6, 6};
  frame = Frame16(afterMode, 2, 2, 4);
  frame.rowsChanged = noRow;
  screen->Present(frame);
  EXPECT_EQ(copy.pixels, bytes({5, 5, 6, 6}));

  const std::uint16_t narrow[] = {8, 9};
  frame = Frame16(narrow, 1, 2, 2);
  frame.rowsChanged = noRow;
  screen->Present(frame);
  EXPECT_EQ(copy.pixels, bytes({8, 9}));
}

// Marked rows are found many at a time and copied in runs, so marks at the ends of the frame, on either side
// of every eighth row and in runs across them must each leave the copy equal to the frame, whether the
// frame's rows are packed or padded.
TEST(SessionFrameCopy, FollowsMarksAnywhereInATallFrame) {
  constexpr int kHeight = 19;
  const std::vector<std::vector<int>> markings = {
      {}, {0}, {7}, {8}, {kHeight - 1}, {6, 7, 8, 9}, {1, 3, 15, 16, 17, 18}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  for (const int pitch : {2, 4}) {
    testhooks::ResetPlatform();
    host::Screen* screen = &host::TheScreen();
    const testhooks::FrameCopy& copy = testhooks::LastScreen();
    const int stride = pitch / 2;
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kHeight * stride), 0);
    screen->Present(Frame16(pixels.data(), 1, kHeight, pitch));
    std::uint16_t value = 100;
    for (const std::vector<int>& marked : markings) {
      SCOPED_TRACE(testing::Message() << "pitch " << pitch << ", " << marked.size() << " rows marked");
      std::vector<std::uint8_t> rowsChanged(kHeight, 0);
      for (const int row : marked) {
        rowsChanged[static_cast<std::size_t>(row)] = 1;
        pixels[static_cast<std::size_t>(row * stride)] = ++value;
      }
      host::Frame frame = Frame16(pixels.data(), 1, kHeight, pitch);
      frame.rowsChanged = rowsChanged.data();
      screen->Present(frame);
      std::vector<std::uint8_t> expected;
      for (int row = 0; row < kHeight; ++row) {
        const std::uint16_t pixel = pixels[static_cast<std::size_t>(row * stride)];
        expected.insert(expected.end(), {std::uint8_t(pixel), std::uint8_t(pixel >> 8)});
      }
      EXPECT_EQ(copy.pixels, expected);
    }
  }
}

}  // namespace
