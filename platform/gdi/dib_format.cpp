// Reading and checking a DIB's info header: its size, depth, compression, masks and colour table.
#include "platform/gdi/dib_format.h"

#include <bit>
#include <climits>
#include <cstring>

namespace gdi {
namespace {

constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kInfoHeaderSize = 40;
// The old 64-byte header gives compression 3 to its own Huffman coding, not to bit-field masks.
constexpr DWORD kOldLargeHeaderSize = 64;
// Where the headers of 52 bytes and more keep the red, green and blue masks.
constexpr std::size_t kMaskOffset = 40;
constexpr int kMaxColors = 256;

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

template <typename T>
T FieldAt(const BITMAPINFO* info, std::size_t offset) {
  T value;
  std::memcpy(&value, BytesOf(info) + offset, sizeof value);
  return value;
}

bool KnownHeaderSize(DWORD size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
         size == kOldLargeHeaderSize || size == 108 || size == 124;
}

// The fields of any header size that the copy needs, the core header's 16-bit ones widened.
struct Header {
  DWORD size;
  std::int64_t width;
  std::int64_t height;
  int bitCount;
  DWORD compression;
  DWORD imageBytes;
  DWORD colorsUsed;
};

Header HeaderOf(const BITMAPINFO* info, DWORD size) {
  if (size == kCoreHeaderSize)
    return {.size = size,
            .width = FieldAt<std::uint16_t>(info, 4),
            .height = FieldAt<std::uint16_t>(info, 6),
            .bitCount = FieldAt<std::uint16_t>(info, 10),
            .compression = BI_RGB,
            .imageBytes = 0,
            .colorsUsed = 0};
  BITMAPINFOHEADER h;
  std::memcpy(&h, BytesOf(info), sizeof h);
  return {.size = size,
          .width = h.biWidth,
          .height = h.biHeight,
          .bitCount = h.biBitCount,
          .compression = h.biCompression,
          .imageBytes = h.biSizeImage,
          .colorsUsed = h.biClrUsed};
}

// The three masks: straight after a 40-byte header, in their own fields of a larger one.
Masks MasksOf(const BITMAPINFO* info, DWORD headerSize) {
  const std::size_t offset = headerSize == kInfoHeaderSize ? kInfoHeaderSize : kMaskOffset;
  return {.red = FieldAt<DWORD>(info, offset),
          .green = FieldAt<DWORD>(info, offset + 4),
          .blue = FieldAt<DWORD>(info, offset + 8)};
}

// A non-zero run of set bits inside a pixel of `bits` bits, as a channel; nothing for any other mask.
std::optional<Channel> ChannelOf(DWORD mask, int bits) {
  if (mask == 0 || (bits < 32 && (mask >> bits) != 0)) return std::nullopt;
  const int shift = std::countr_zero(mask);
  const int width = std::countr_one(mask >> shift);
  if (width < 32 && (mask >> shift) >> width != 0) return std::nullopt;
  Channel channel = {.mask = mask, .shift = shift, .widen = 1, .narrow = width - 8};
  if (width < 8) {
    // Copies of the value side by side until they hold 8 bits, of which the top 8 are kept.
    int filled = width;
    for (; filled < 8; filled += width) channel.widen = (channel.widen << width) | 1;
    channel.narrow = filled - 8;
  }
  return channel;
}

// Fills in the masked layout, or the fixed one that the masks equal; false when a mask is unusable.
bool ReadMasks(DibFormat& format, const Masks& masks, int bits) {
  if (bits == 16 && masks == kMasks565) return format.pixels = DibPixels::Rgb565, true;
  if (bits == 16 && masks == kMasks555) return format.pixels = DibPixels::Rgb555, true;
  if (bits == 32 && masks == kMasks888) return format.pixels = DibPixels::Xrgb32, true;
  const std::optional<Channel> red = ChannelOf(masks.red, bits);
  const std::optional<Channel> green = ChannelOf(masks.green, bits);
  const std::optional<Channel> blue = ChannelOf(masks.blue, bits);
  if (!red || !green || !blue) return false;
  if ((masks.red & masks.green) != 0 || (masks.red & masks.blue) != 0 || (masks.green & masks.blue) != 0) return false;
  format.pixels = bits == 16 ? DibPixels::Masked16 : DibPixels::Masked32;
  format.red = *red;
  format.green = *green;
  format.blue = *blue;
  return true;
}

// The layout of a depth and compression, or nothing when they are not a pair this layer copies.
std::optional<DibPixels> PlainPixelsOf(const Header& header) {
  const DWORD compression = header.compression;
  switch (header.bitCount) {
    case 1:
      if (compression == BI_RGB) return DibPixels::Indexed1;
      break;
    case 4:
      if (compression == BI_RGB) return DibPixels::Indexed4;
      if (compression == BI_RLE4) return DibPixels::Rle4;
      break;
    case 8:
      if (compression == BI_RGB) return DibPixels::Indexed8;
      if (compression == BI_RLE8) return DibPixels::Rle8;
      break;
    case 16:
      if (compression == BI_RGB) return DibPixels::Rgb555;
      break;
    case 24:
      if (compression == BI_RGB) return DibPixels::Bgr24;
      break;
    case 32:
      if (compression == BI_RGB) return DibPixels::Xrgb32;
      break;
    default:
      break;
  }
  return std::nullopt;
}

bool Indexed(DibPixels pixels) {
  return pixels == DibPixels::Indexed1 || pixels == DibPixels::Indexed4 || pixels == DibPixels::Indexed8 ||
         pixels == DibPixels::Rle4 || pixels == DibPixels::Rle8;
}

bool Coded(DibPixels pixels) { return pixels == DibPixels::Rle4 || pixels == DibPixels::Rle8; }

// Points the format at the colour table, which follows the header.
bool ReadColorTable(DibFormat& format, const BITMAPINFO* info, const Header& header) {
  if (header.colorsUsed > kMaxColors) return false;
  const int all = 1 << header.bitCount;
  format.colorBytes = header.size == kCoreHeaderSize ? 3 : 4;
  format.colors = BytesOf(info) + header.size;
  format.colorCount = header.colorsUsed == 0 ? all : static_cast<int>(header.colorsUsed);
  return true;
}

}  // namespace

std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info) {
  if (info == nullptr) return std::nullopt;
  const auto size = FieldAt<DWORD>(info, 0);
  if (!KnownHeaderSize(size)) return std::nullopt;
  const Header header = HeaderOf(info, size);
  if (header.width <= 0 || header.height == 0 || header.height == INT_MIN) return std::nullopt;
  DibFormat format = {.pixels = DibPixels::Bgr24,
                      .width = static_cast<int>(header.width),
                      .height = static_cast<int>(header.height < 0 ? -header.height : header.height),
                      .topDown = header.height < 0,
                      .stride = (header.width * header.bitCount + 31) / 32 * 4,
                      .colors = nullptr,
                      .colorCount = 0,
                      .colorBytes = 0,
                      .red = {},
                      .green = {},
                      .blue = {},
                      .codedBytes = header.imageBytes};
  const bool masked = header.compression == BI_BITFIELDS && size != kOldLargeHeaderSize &&
                      (header.bitCount == 16 || header.bitCount == 32);
  if (masked) {
    if (!ReadMasks(format, MasksOf(info, size), header.bitCount)) return std::nullopt;
    return format;
  }
  const std::optional<DibPixels> pixels = PlainPixelsOf(header);
  if (!pixels) return std::nullopt;
  format.pixels = *pixels;
  // Run-length coded pictures are stored bottom-up only.
  if (Coded(*pixels) && format.topDown) return std::nullopt;
  if (Indexed(*pixels) && !ReadColorTable(format, info, header)) return std::nullopt;
  return format;
}

}  // namespace gdi
