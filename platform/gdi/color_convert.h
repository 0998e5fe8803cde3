// How a COLORREF becomes a pixel value in a surface's format.
#pragma once

#include <cstdint>

#include "platform/win32/win32_types.h"

namespace gdi {

// The pixel for a colour (its low 24 bits, 0x00BBGGRR): 5-6-5 by truncation at 16 bits per pixel, 0x00RRGGBB
// at 32, and at 8 the index of the nearest of the 256 palette colours (0x00RRGGBB).
std::uint32_t PixelFromColor(COLORREF color, int bitsPerPixel, const std::uint32_t* palette);
// The palette index at the least squared distance from the colour; the lowest index among equals.
std::uint8_t NearestPaletteIndex(COLORREF color, const std::uint32_t* palette);

}  // namespace gdi
