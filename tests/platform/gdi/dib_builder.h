// Device-independent bitmaps for the GDI tests, built from colours in every layout StretchDIBits reads, with
// buffers exactly as long as their headers describe so that the sanitizers catch any read past them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gditest {

enum class Layout { Indexed8, Rgb555, Bitfields565, Bitfields555, Bgr24, Xrgb32, Bitfields888 };

// The layout's name for test messages.
const char* LayoutName(Layout layout);

struct Dib {
  std::vector<std::uint8_t> info;  // the header, then the masks or colour table it calls for
  std::vector<std::uint8_t> bits;  // the rows, padded to 4 bytes

  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
  BITMAPINFOHEADER& Header() { return *reinterpret_cast<BITMAPINFOHEADER*>(info.data()); }
};

// A DIB of `rows` (the top row first, all of one width) with a header of `headerSize` bytes (40, 108 or 124),
// stored bottom-up or top-down. An 8-bit DIB gets a colour table of exactly its distinct colours, in order of
// first appearance, counted in biClrUsed. A 32-bit DIB's unused byte is 0xAB, so a reader must ignore it.
Dib MakeDib(Layout layout, DWORD headerSize, bool topDown, const std::vector<std::vector<COLORREF>>& rows);

// Rows of colours written as letters, rows separated by '/': "AB/CD" is two rows of two.
std::vector<std::vector<COLORREF>> LetterRows(std::string_view letters);
// The colour a letter stands for: 'A' to 'Z' are distinct colours.
COLORREF LetterColor(char letter);

}  // namespace gditest
