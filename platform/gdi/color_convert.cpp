// Colour conversion from COLORREF into 8-, 16- and 32-bit pixels and back from 16-bit ones.
#include "platform/gdi/color_convert.h"

#include "platform/pixel_format.h"

namespace gdi {
namespace {

int Squared(int value) { return value * value; }

}  // namespace

std::uint8_t NearestPaletteIndex(COLORREF color, const std::uint32_t* palette) {
  const int red = GetRValue(color);
  const int green = GetGValue(color);
  const int blue = GetBValue(color);
  int best = 0;
  int bestDistance = 0x7FFFFFFF;
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t entry = palette[i];
    const int distance = Squared(static_cast<int>((entry >> 16) & 0xFF) - red) +
                         Squared(static_cast<int>((entry >> 8) & 0xFF) - green) +
                         Squared(static_cast<int>(entry & 0xFF) - blue);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint32_t PixelFromColor(COLORREF color, int bitsPerPixel, const std::uint32_t* palette) {
  switch (bitsPerPixel) {
    case 8:
      return palette != nullptr ? NearestPaletteIndex(color, palette) : 0;
    case 16:
      return Pixel565FromColor(color);
    default:
      return PixelXrgbFromColor(color);
  }
}

COLORREF ColorFromRgb555(std::uint16_t pixel) {
  return RGB(static_cast<BYTE>(pixel::Red555(pixel)), static_cast<BYTE>(pixel::Green555(pixel)),
             static_cast<BYTE>(pixel::Blue555(pixel)));
}

COLORREF ColorFromRgb565(std::uint16_t pixel) {
  return RGB(static_cast<BYTE>(pixel::Red565(pixel)), static_cast<BYTE>(pixel::Green565(pixel)),
             static_cast<BYTE>(pixel::Blue565(pixel)));
}

}  // namespace gdi
