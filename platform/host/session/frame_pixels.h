// Reading a presented frame's pixels as 0xRRGGBB colours, whatever its depth.
#pragma once

#include <cstdint>

#include "platform/host/host.h"

namespace host {

// The frame's row y as colours: each 5- or 6-bit channel widened so its top value becomes 255.
inline void FrameRowRgb(const Frame& frame, int y, std::uint32_t* out) {
  const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + static_cast<std::ptrdiff_t>(y) * frame.pitch;
  if (frame.bitsPerPixel == 8) {
    for (int x = 0; x < frame.width; ++x) out[x] = frame.palette != nullptr ? frame.palette[row[x]] & 0xFFFFFF : 0;
  } else if (frame.bitsPerPixel == 16) {
    const auto* pixels = reinterpret_cast<const std::uint16_t*>(row);
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t p = pixels[x];
      const std::uint32_t r = (p >> 11) & 31;
      const std::uint32_t g = (p >> 5) & 63;
      const std::uint32_t b = p & 31;
      out[x] = (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
    }
  } else {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(row);
    for (int x = 0; x < frame.width; ++x) out[x] = pixels[x] & 0xFFFFFF;
  }
}

// Whether the frame holds a picture that can be read.
inline bool FrameReadable(const Frame& frame) {
  return frame.pixels != nullptr && frame.width > 0 && frame.height > 0 &&
         (frame.bitsPerPixel == 8 || frame.bitsPerPixel == 16 || frame.bitsPerPixel == 32);
}

}  // namespace host
