// Reading and checking a DIB's info header: its size, depth, compression, masks and colour table.
#include "platform/gdi/dib_format.h"

#include <climits>
#include <cstring>

namespace gdi {
namespace {

constexpr DWORD kCoreInfoSize = 40;
constexpr DWORD kV4InfoSize = 108;
constexpr DWORD kV5InfoSize = 124;
// Where the larger headers keep the red, green and blue masks.
constexpr std::size_t kMaskOffset = 40;
constexpr int kMaxColours = 256;

struct Masks {
  DWORD red;
  DWORD green;
  DWORD blue;

  bool operator==(const Masks&) const = default;
};

constexpr Masks kMasks555 = {.red = 0x7C00, .green = 0x03E0, .blue = 0x001F};
constexpr Masks kMasks565 = {.red = 0xF800, .green = 0x07E0, .blue = 0x001F};
constexpr Masks kMasks888 = {.red = 0xFF0000, .green = 0x00FF00, .blue = 0x0000FF};

const std::uint8_t* BytesOf(const BITMAPINFO* info) { return reinterpret_cast<const std::uint8_t*>(info); }

// The three masks: straight after a 40-byte header, in their own fields of a larger one.
Masks MasksOf(const BITMAPINFO* info, DWORD headerSize) {
  const std::size_t offset = headerSize == kCoreInfoSize ? kCoreInfoSize : kMaskOffset;
  DWORD words[3];
  std::memcpy(words, BytesOf(info) + offset, sizeof words);
  return {.red = words[0], .green = words[1], .blue = words[2]};
}

// The layout of a depth and compression, or nothing when they are not a pair this layer copies.
std::optional<DibPixels> PixelsOf(const BITMAPINFO* info, const BITMAPINFOHEADER& header) {
  const bool bitfields = header.biCompression == BI_BITFIELDS;
  if (header.biCompression != BI_RGB && !bitfields) return std::nullopt;
  switch (header.biBitCount) {
    case 8:
      if (!bitfields) return DibPixels::Indexed8;
      break;
    case 16: {
      if (!bitfields) return DibPixels::Rgb555;
      const Masks masks = MasksOf(info, header.biSize);
      if (masks == kMasks565) return DibPixels::Rgb565;
      if (masks == kMasks555) return DibPixels::Rgb555;
      break;
    }
    case 24:
      if (!bitfields) return DibPixels::Bgr24;
      break;
    case 32:
      if (!bitfields || MasksOf(info, header.biSize) == kMasks888) return DibPixels::Xrgb32;
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info) {
  if (info == nullptr) return std::nullopt;
  BITMAPINFOHEADER header;
  std::memcpy(&header.biSize, BytesOf(info), sizeof header.biSize);
  if (header.biSize != kCoreInfoSize && header.biSize != kV4InfoSize && header.biSize != kV5InfoSize)
    return std::nullopt;
  std::memcpy(&header, BytesOf(info), sizeof header);
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT_MIN) return std::nullopt;
  const std::optional<DibPixels> pixels = PixelsOf(info, header);
  if (!pixels) return std::nullopt;
  DibFormat format = {.pixels = *pixels,
                      .width = header.biWidth,
                      .height = header.biHeight < 0 ? -header.biHeight : header.biHeight,
                      .topDown = header.biHeight < 0,
                      .stride = (static_cast<std::int64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4,
                      .colours = nullptr,
                      .colourCount = 0};
  if (*pixels == DibPixels::Indexed8) {
    if (header.biClrUsed > kMaxColours) return std::nullopt;
    format.colours = BytesOf(info) + header.biSize;
    format.colourCount = header.biClrUsed == 0 ? kMaxColours : static_cast<int>(header.biClrUsed);
  }
  return format;
}

}  // namespace gdi
