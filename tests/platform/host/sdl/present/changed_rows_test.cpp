// Which rows of a frame are taken: those that differ from the copy, those a frame marks, and whole frames
// when the copy fell behind.
#include "platform/host/sdl/present/changed_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 4;
constexpr int kHeight = 3;

// A 3-row 16-bit frame, its rows taken in order; `marks` empty for a frame that does not mark its rows.
std::vector<int> Taken(host::ChangedRows& rows, const std::vector<std::uint16_t>& pixels,
                       const std::vector<std::uint8_t>& marks, bool whole) {
  const host::Frame frame{.pixels = pixels.data(),
                          .width = kWidth,
                          .height = kHeight,
                          .pitch = kWidth * 2,
                          .bitsPerPixel = 16,
                          .palette = nullptr,
                          .rowsChanged = marks.empty() ? nullptr : marks.data()};
  const bool all = rows.Start(frame, whole);
  std::vector<int> taken;
  for (int row = 0; row < kHeight; ++row)
    if (rows.Take(frame, row, all)) taken.push_back(row);
  return taken;
}

TEST(ChangedRows, UnmarkedFramesAreComparedWithTheCopyOfTheLastOneTaken) {
  host::ChangedRows rows;
  rows.Resize(kWidth, kHeight, 16);
  std::vector<std::uint16_t> pixels(kWidth * kHeight, 7);
  EXPECT_EQ(Taken(rows, pixels, {}, true), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Taken(rows, pixels, {}, false), std::vector<int>{});
  pixels[kWidth * 1 + 3] = 8;
  EXPECT_EQ(Taken(rows, pixels, {}, false), std::vector<int>{1});
  EXPECT_EQ(Taken(rows, pixels, {}, false), std::vector<int>{}) << "the changed row went into the copy";
}

TEST(ChangedRows, MarksAreTrustedAndTheNextUnmarkedFrameIsTakenWhole) {
  host::ChangedRows rows;
  rows.Resize(kWidth, kHeight, 16);
  std::vector<std::uint16_t> pixels(kWidth * kHeight, 7);
  EXPECT_EQ(Taken(rows, pixels, {}, true), (std::vector<int>{0, 1, 2}));
  // Row 0 changed and is marked; the frame's other marks are trusted even though row 2 changed too.
  pixels[0] = 1;
  pixels[kWidth * 2] = 1;
  EXPECT_EQ(Taken(rows, pixels, {1, 0, 0}, false), std::vector<int>{0});
  EXPECT_EQ(Taken(rows, pixels, {0, 0, 0}, true), (std::vector<int>{0, 1, 2})) << "whole when asked";
  // The copy did not see those rows, so the first frame without marks is taken whole, then compared again.
  EXPECT_EQ(Taken(rows, pixels, {}, false), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Taken(rows, pixels, {}, false), std::vector<int>{});
}

}  // namespace
