// What a device-independent bitmap's info header says about its pixels, read and checked once per copy.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/gdi.h"

namespace gdi {

// The pixel layouts StretchDIBits copies.
enum class DibPixels {
  Indexed1,  // eight pixels a byte, the first in the highest bit, each an index into the colour table
  Indexed4,  // two pixels a byte, the first in the high nibble
  Indexed8,  // one byte, an index into the colour table
  Rle4,      // 4-bit indices in run-length coded runs
  Rle8,      // 8-bit indices in run-length coded runs
  Rgb555,    // a 16-bit word: x-5-5-5, red highest
  Rgb565,    // a 16-bit word: 5-6-5, red highest
  Masked16,  // a 16-bit word whose channels lie under any three contiguous masks
  Bgr24,     // three bytes: blue, green, red
  Xrgb32,    // four bytes: blue, green, red, unused
  Masked32,  // a 32-bit word whose channels lie under any three contiguous masks
};

// One channel under a mask: its bits are (pixel >> shift) & (mask >> shift), widened to 8 bits as
// (value * widen) >> narrow, which repeats the high bits of a narrow channel and keeps the top 8 of a wide one.
struct Channel {
  std::uint32_t mask;
  int shift;
  std::uint32_t widen;
  int narrow;
};

struct DibFormat {
  DibPixels pixels;
  int width;
  int height;           // rows, whichever way up they are stored
  bool topDown;         // a negative biHeight: the first stored row is the top one
  std::int64_t stride;  // bytes from one stored row to the next: the row padded to 4 bytes
  // The colour table of an indexed DIB (blue, green, red, then a reserved byte unless the header is the 12-byte
  // core one), its entry count and entry size; null otherwise.
  const std::uint8_t* colors;
  int colorCount;
  int colorBytes;
  // The channels of a masked layout.
  Channel red, green, blue;
  // The bytes of a run-length coded picture.
  std::uint32_t codedBytes;
};

// Reads a BITMAPINFO whose header is 12 (the core header, 16-bit sizes and 3-byte colour entries), 40, 52 or 56
// (masks inside), 64, 108 or 124 bytes: 1-, 4- and 8-bit indexed through the colour table (biClrUsed entries, 0
// meaning all), 4- and 8-bit run-length coded (bottom-up only, biSizeImage bytes), 16-bit BI_RGB (5-5-5),
// 24-bit BI_RGB, 32-bit BI_RGB (8-8-8), and 16- and 32-bit BI_BITFIELDS with three non-zero, contiguous,
// disjoint masks inside the pixel. Nothing for any other header.
std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info);

}  // namespace gdi
