// How a COLORREF becomes a pixel value in a surface's format, and how 16- and 32-bit pixels become colours.
#pragma once

#include <cstdint>

#include "platform/win32/win32_types.h"

namespace gdi {

// The pixel for a colour (its low 24 bits, 0x00BBGGRR): 5-6-5 by truncation at 16 bits per pixel, 0x00RRGGBB
// at 32, and at 8 the index of the nearest of the 256 palette colours (0x00RRGGBB).
std::uint32_t PixelFromColor(COLORREF color, int bitsPerPixel, const std::uint32_t* palette);
// The palette index at the least squared distance from the colour; the lowest index among equals.
std::uint8_t NearestPaletteIndex(COLORREF color, const std::uint32_t* palette);

// The colour of a 16-bit pixel, each channel widened to 8 bits so that its lowest level is 0 and its highest 255.
COLORREF ColorFromRgb555(std::uint16_t pixel);
COLORREF ColorFromRgb565(std::uint16_t pixel);
// The colour of a 0x00RRGGBB pixel.
COLORREF ColorFromXrgb(std::uint32_t pixel);

}  // namespace gdi
