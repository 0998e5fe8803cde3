// Reading a presented frame's pixels as 0xRRGGBB colours, whatever its depth.
#pragma once

#include <cstdint>

#include "platform/host/host.h"
#include "platform/pixel_format.h"

namespace host {

// The frame's row y as colours: each 5- or 6-bit channel widened so its top value becomes 255.
inline void FrameRowRgb(const Frame& frame, int y, std::uint32_t* out) {
  const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + static_cast<std::ptrdiff_t>(y) * frame.pitch;
  if (frame.bitsPerPixel == 8) {
    for (int x = 0; x < frame.width; ++x) out[x] = frame.palette != nullptr ? frame.palette[row[x]] & 0xFFFFFF : 0;
  } else if (frame.bitsPerPixel == 16) {
    const auto* pixels = reinterpret_cast<const std::uint16_t*>(row);
    for (int x = 0; x < frame.width; ++x) out[x] = pixel::Xrgb565(pixels[x]);
  } else {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(row);
    for (int x = 0; x < frame.width; ++x) out[x] = pixels[x] & 0xFFFFFF;
  }
}

}  // namespace host
