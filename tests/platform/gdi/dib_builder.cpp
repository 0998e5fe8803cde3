// Building test DIBs from colours: headers of each size, masks, colour tables, padded rows either way up.
#include "tests/platform/gdi/dib_builder.h"

#include <algorithm>
#include <cstring>

namespace gditest {
namespace {

constexpr std::size_t kMaskOffset = 40;

void PutBytes(std::vector<std::uint8_t>& out, std::size_t at, const void* value, std::size_t size) {
  std::memcpy(out.data() + at, value, size);
}

WORD BitCountOf(Layout layout) {
  switch (layout) {
    case Layout::Indexed8:
      return 8;
    case Layout::Rgb555:
    case Layout::Bitfields565:
    case Layout::Bitfields555:
      return 16;
    case Layout::Bgr24:
      return 24;
    default:
      return 32;
  }
}

// The red, green and blue masks a bitfields layout declares; null for the others.
const DWORD* MasksOf(Layout layout) {
  static constexpr DWORD k565[3] = {0xF800, 0x07E0, 0x001F};
  static constexpr DWORD k555[3] = {0x7C00, 0x03E0, 0x001F};
  static constexpr DWORD k888[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  switch (layout) {
    case Layout::Bitfields565:
      return k565;
    case Layout::Bitfields555:
      return k555;
    case Layout::Bitfields888:
      return k888;
    default:
      return nullptr;
  }
}

std::vector<COLORREF> DistinctColors(const std::vector<std::vector<COLORREF>>& rows) {
  std::vector<COLORREF> colors;
  for (const auto& row : rows)
    for (COLORREF c : row)
      if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
  return colors;
}

std::vector<std::uint8_t> InfoOf(Layout layout, DWORD headerSize, bool topDown, int width, int height,
                                 const std::vector<COLORREF>& table, std::size_t imageSize) {
  const DWORD* masks = MasksOf(layout);
  const std::size_t extra = layout == Layout::Indexed8             ? 4 * table.size()
                            : masks != nullptr && headerSize == 40 ? 12
                                                                   : 0;
  std::vector<std::uint8_t> info(headerSize + extra, 0);
  const BITMAPINFOHEADER header = {.biSize = headerSize,
                                   .biWidth = width,
                                   .biHeight = topDown ? -height : height,
                                   .biPlanes = 1,
                                   .biBitCount = BitCountOf(layout),
                                   .biCompression = masks != nullptr ? BI_BITFIELDS : BI_RGB,
                                   .biSizeImage = static_cast<DWORD>(imageSize),
                                   .biXPelsPerMeter = 0,
                                   .biYPelsPerMeter = 0,
                                   .biClrUsed = static_cast<DWORD>(table.size()),
                                   .biClrImportant = 0};
  PutBytes(info, 0, &header, sizeof header);
  if (masks != nullptr) PutBytes(info, headerSize == 40 ? headerSize : kMaskOffset, masks, 12);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::uint8_t entry[4] = {GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
    PutBytes(info, headerSize + 4 * i, entry, 4);
  }
  return info;
}

// Stores one pixel of a colour at `at` in the layout.
void PutPixel(Layout layout, std::uint8_t* at, COLORREF c, const std::vector<COLORREF>& table) {
  const unsigned r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  std::uint16_t word = 0;
  switch (layout) {
    case Layout::Indexed8:
      *at = static_cast<std::uint8_t>(std::find(table.begin(), table.end(), c) - table.begin());
      return;
    case Layout::Rgb555:
    case Layout::Bitfields555:
      word = static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
      std::memcpy(at, &word, 2);
      return;
    case Layout::Bitfields565:
      word = static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
      std::memcpy(at, &word, 2);
      return;
    default:
      at[0] = static_cast<std::uint8_t>(b);
      at[1] = static_cast<std::uint8_t>(g);
      at[2] = static_cast<std::uint8_t>(r);
      if (BitCountOf(layout) == 32) at[3] = 0xAB;
      return;
  }
}

}  // namespace

const char* LayoutName(Layout layout) {
  static constexpr const char* kNames[] = {"8-bit",  "16-bit BI_RGB", "16-bit 5-6-5",          "16-bit 5-5-5 bitfields",
                                           "24-bit", "32-bit BI_RGB", "32-bit 8-8-8 bitfields"};
  return kNames[static_cast<int>(layout)];
}

Dib MakeDib(Layout layout, DWORD headerSize, bool topDown, const std::vector<std::vector<COLORREF>>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows[0].size());
  const int bytesPerPixel = BitCountOf(layout) / 8;
  const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  const std::vector<COLORREF> table = layout == Layout::Indexed8 ? DistinctColors(rows) : std::vector<COLORREF>{};
  Dib dib = {.info = InfoOf(layout, headerSize, topDown, width, height, table, stride * height),
             .bits = std::vector<std::uint8_t>(stride * height, 0)};
  for (int y = 0; y < height; ++y) {
    const std::size_t stored = topDown ? y : height - 1 - y;
    for (int x = 0; x < width; ++x)
      PutPixel(layout, dib.bits.data() + stored * stride + x * bytesPerPixel, rows[y][x], table);
  }
  return dib;
}

std::vector<std::vector<COLORREF>> LetterRows(std::string_view letters) {
  std::vector<std::vector<COLORREF>> rows(1);
  for (char c : letters) {
    if (c == '/')
      rows.emplace_back();
    else
      rows.back().push_back(LetterColor(c));
  }
  return rows;
}

COLORREF LetterColor(char letter) {
  const int i = letter - 'A';
  return RGB(static_cast<BYTE>(10 + i * 9), static_cast<BYTE>(250 - i * 7), static_cast<BYTE>(40 + i * 5));
}

}  // namespace gditest
