// What a device-independent bitmap's info header says about its pixels, read and checked once per copy.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/gdi.h"

namespace gdi {

// The pixel layouts StretchDIBits copies.
enum class DibPixels {
  Indexed8,  // one byte, an index into the colour table
  Rgb555,    // a 16-bit word: x-5-5-5, red highest
  Rgb565,    // a 16-bit word: 5-6-5, red highest
  Bgr24,     // three bytes: blue, green, red
  Xrgb32,    // four bytes: blue, green, red, unused
};

struct DibFormat {
  DibPixels pixels;
  int width;
  int height;           // rows, whichever way up they are stored
  bool topDown;         // a negative biHeight: the first stored row is the top one
  std::int64_t stride;  // bytes from one stored row to the next: the row padded to 4 bytes
  // The colour table of an 8-bit DIB (blue, green, red, reserved) and its entry count; null otherwise.
  const std::uint8_t* colours;
  int colourCount;
};

// Reads a BITMAPINFO whose header is 40, 108 or 124 bytes: 8-bit through biClrUsed table entries (0 meaning
// 256), 16-bit BI_RGB (5-5-5) or BI_BITFIELDS (5-6-5 or 5-5-5 masks, after a 40-byte header or inside a larger
// one), 24-bit BI_RGB, 32-bit BI_RGB or BI_BITFIELDS with 8-8-8 masks. Nothing for any other header.
std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info);

}  // namespace gdi
