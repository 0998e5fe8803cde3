// Colour conversion from COLORREF into 8-, 16- and 32-bit pixels and back from 16- and 32-bit ones.
#include "platform/gdi/color_convert.h"

namespace gdi {
namespace {

int Squared(int value) { return value * value; }

BYTE Widen5(std::uint32_t value) { return static_cast<BYTE>((value << 3) | (value >> 2)); }
BYTE Widen6(std::uint32_t value) { return static_cast<BYTE>((value << 2) | (value >> 4)); }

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
  return RGB(Widen5((pixel >> 10) & 0x1F), Widen5((pixel >> 5) & 0x1F), Widen5(pixel & 0x1F));
}

COLORREF ColorFromRgb565(std::uint16_t pixel) {
  return RGB(Widen5((pixel >> 11) & 0x1F), Widen6((pixel >> 5) & 0x3F), Widen5(pixel & 0x1F));
}

COLORREF ColorFromXrgb(std::uint32_t pixel) {
  return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

}  // namespace gdi
