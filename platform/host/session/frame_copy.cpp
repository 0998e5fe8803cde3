// A copy of the frame presented last, kept up to date a run of changed rows at a time.
#include "platform/host/session/frame_copy.h"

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

void KeepFrame(FrameCopy& copy, const Frame& frame, bool whole) {
  ++copy.presents;
  const int bytesPerPixel = frame.bitsPerPixel / 8;
  if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0 || bytesPerPixel <= 0) return;
  const auto rowBytes = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(bytesPerPixel);
  // The copy holds the frame presented before, so only the rows the frame marks need copying into it.
  whole = whole || frame.rowsChanged == nullptr || copy.width != frame.width || copy.height != frame.height ||
          copy.bitsPerPixel != frame.bitsPerPixel;
  copy.pixels.resize(rowBytes * static_cast<std::size_t>(frame.height));
  const auto* source = static_cast<const std::uint8_t*>(frame.pixels);
  // A run of rows is one copy when the frame's rows are packed as the copy's are.
  const bool packed = static_cast<std::size_t>(frame.pitch) == rowBytes;
  for (int first = 0; first < frame.height;) {
    first = whole ? first : NextMarkedRow(frame.rowsChanged, first, frame.height);
    if (first == frame.height) break;
    int end = first + 1;
    if (packed) end = whole ? frame.height : EndOfMarkedRun(frame.rowsChanged, first, frame.height);
    const auto runBytes = rowBytes * static_cast<std::size_t>(end - first);
    std::memcpy(copy.pixels.data() + rowBytes * static_cast<std::size_t>(first),
                source + static_cast<std::ptrdiff_t>(first) * frame.pitch, runBytes);
    first = end;
  }
  copy.width = frame.width;
  copy.height = frame.height;
  copy.bitsPerPixel = frame.bitsPerPixel;
  if (frame.bitsPerPixel == 8 && frame.palette != nullptr)
    copy.palette.assign(frame.palette, frame.palette + 256);
  else
    copy.palette.clear();
}

Frame FrameOf(const FrameCopy& copy) {
  return {.pixels = copy.pixels.empty() ? nullptr : copy.pixels.data(),
          .width = copy.width,
          .height = copy.height,
          .pitch = copy.width * (copy.bitsPerPixel / 8),
          .bitsPerPixel = copy.bitsPerPixel,
          .palette = copy.palette.empty() ? nullptr : copy.palette.data()};
}

}  // namespace host
