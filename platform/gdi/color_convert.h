// How a COLORREF becomes a pixel value in a surface's format, and how 16-bit pixels become colours.
#pragma once

#include <cstdint>

#include "platform/win32/win32_types.h"

namespace gdi {

// The pixel for a colour (its low 24 bits, 0x00BBGGRR): 5-6-5 by truncation at 16 bits per pixel, 0x00RRGGBB
// at 32, and at 8 the index of the nearest of the 256 palette colours (0x00RRGGBB).
std::uint32_t PixelFromColor(COLORREF color, int bitsPerPixel, const std::uint32_t* palette);
// The 5-6-5 and the 0x00RRGGBB pixels for a colour, as PixelFromColor gives them at 16 and 32 bits; inline for
// the per-pixel loops of StretchDIBits.
inline std::uint32_t Pixel565FromColor(COLORREF color) {
  const std::uint32_t red = GetRValue(color);
  const std::uint32_t green = GetGValue(color);
  const std::uint32_t blue = GetBValue(color);
  return ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3);
}
inline std::uint32_t PixelXrgbFromColor(COLORREF color) {
  const std::uint32_t red = GetRValue(color);
  const std::uint32_t green = GetGValue(color);
  const std::uint32_t blue = GetBValue(color);
  return (red << 16) | (green << 8) | blue;
}
// The palette index at the least squared distance from the colour; the lowest index among equals.
std::uint8_t NearestPaletteIndex(COLORREF color, const std::uint32_t* palette);

// The colour of a 16-bit pixel, each channel widened to 8 bits so that its lowest level is 0 and its highest 255.
COLORREF ColorFromRgb555(std::uint16_t pixel);
COLORREF ColorFromRgb565(std::uint16_t pixel);

}  // namespace gdi
