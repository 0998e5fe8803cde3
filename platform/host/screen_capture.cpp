// Copies of the last picture presented, kept a changed row at a time.
#include "platform/host/screen_capture.h"

#include <cstddef>
#include <cstring>

namespace host {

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
  for (int y = 0; y < frame.height; ++y)
    if (whole || frame.rowsChanged[y] != 0)
      std::memcpy(capture.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                  source + static_cast<std::ptrdiff_t>(y) * frame.pitch, rowBytes);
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
