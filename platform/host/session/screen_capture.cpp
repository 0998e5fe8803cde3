// Copies of the last picture presented, kept up to date a run of changed rows at a time.
#include "platform/host/session/screen_capture.h"

#include <cstddef>
#include <cstring>

namespace host {

namespace {

// The first row from `row` on that the flags mark, or `height`; unmarked rows are passed eight at a time.
int NextMarkedRow(const std::uint8_t* rowsChanged, int row, int height) {
  for (; row + 8 <= height; row += 8) {
    std::uint64_t flags;
    std::memcpy(&flags, rowsChanged + row, sizeof flags);
    if (flags != 0) break;
  }
  while (row < height && rowsChanged[row] == 0) ++row;
  return row;
}

// The end of the run of marked rows starting at `row`.
int EndOfMarkedRun(const std::uint8_t* rowsChanged, int row, int height) {
  while (row < height && rowsChanged[row] != 0) ++row;
  return row;
}

}  // namespace

void KeepFrame(ScreenCapture& capture, const Frame& frame, bool whole) {
  ++capture.presents;
  const int bytesPerPixel = frame.bitsPerPixel / 8;
  if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0 || bytesPerPixel <= 0) return;
  const auto rowBytes = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(bytesPerPixel);
  // The copy holds the frame presented before, so only the rows the frame marks need copying into it.
  whole = whole || frame.rowsChanged == nullptr || capture.width != frame.width || capture.height != frame.height ||
          capture.bitsPerPixel != frame.bitsPerPixel;
  capture.pixels.resize(rowBytes * static_cast<std::size_t>(frame.height));
  const auto* source = static_cast<const std::uint8_t*>(frame.pixels);
  // A run of rows is one copy when the frame's rows are packed as the copy's are.
  const bool packed = static_cast<std::size_t>(frame.pitch) == rowBytes;
  for (int first = 0; first < frame.height;) {
    first = whole ? first : NextMarkedRow(frame.rowsChanged, first, frame.height);
    if (first == frame.height) break;
    int end = first + 1;
    if (packed) end = whole ? frame.height : EndOfMarkedRun(frame.rowsChanged, first, frame.height);
    const auto runBytes = rowBytes * static_cast<std::size_t>(end - first);
    std::memcpy(capture.pixels.data() + rowBytes * static_cast<std::size_t>(first),
                source + static_cast<std::ptrdiff_t>(first) * frame.pitch, runBytes);
    first = end;
  }
  capture.width = frame.width;
  capture.height = frame.height;
  capture.bitsPerPixel = frame.bitsPerPixel;
  if (frame.bitsPerPixel == 8 && frame.palette != nullptr)
    capture.palette.assign(frame.palette, frame.palette + 256);
  else
    capture.palette.clear();
}

Frame FrameOf(const ScreenCapture& capture) {
  return {.pixels = capture.pixels.empty() ? nullptr : capture.pixels.data(),
          .width = capture.width,
          .height = capture.height,
          .pitch = capture.width * (capture.bitsPerPixel / 8),
          .bitsPerPixel = capture.bitsPerPixel,
          .palette = capture.palette.empty() ? nullptr : capture.palette.data()};
}

}  // namespace host
