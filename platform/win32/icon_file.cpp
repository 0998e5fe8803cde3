// ICO files: the directory, then the first image's header, palette, 4-bit pixels and transparency mask.
#include "platform/win32/icon_file.h"

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kBitsPerPixel = 4;
constexpr std::uint32_t kMaxColors = 1u << kBitsPerPixel;

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(Read16(bytes, at)) | (static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16);
}

// Bytes of one bitmap row at this many bits per pixel, rounded up to 4 bytes.
std::size_t RowBytes(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

// The image the directory's first entry points at, or an empty span when it does not lie inside the file.
std::span<const std::uint8_t> FirstImage(std::span<const std::uint8_t> file) {
  if (file.size() < kDirectorySize + kEntrySize) return {};
  if (Read16(file, 0) != 0 || Read16(file, 2) != 1 || Read16(file, 4) == 0) return {};
  const std::uint32_t size = Read32(file, kDirectorySize + 8);
  const std::uint32_t offset = Read32(file, kDirectorySize + 12);
  if (offset > file.size() || size > file.size() - offset) return {};
  return file.subspan(offset, size);
}

struct ImageLayout {
  int width;
  int height;
  std::uint32_t colors;
  std::size_t paletteAt;
  std::size_t pixelsAt;
  std::size_t maskAt;
};

// Where the parts of an image lie; nullopt unless it is a 4-bit image that fits in its bytes.
std::optional<ImageLayout> LayOut(std::span<const std::uint8_t> image) {
  if (image.size() < kInfoHeaderSize) return std::nullopt;
  const std::uint32_t headerSize = Read32(image, 0);
  const auto width = static_cast<std::int32_t>(Read32(image, 4));
  const auto doubledHeight = static_cast<std::int32_t>(Read32(image, 8));
  const std::uint32_t used = Read32(image, 32);
  const std::uint32_t colors = used == 0 ? kMaxColors : used;
  if (headerSize < kInfoHeaderSize || headerSize > image.size()) return std::nullopt;
  if (width <= 0 || width > 256 || doubledHeight <= 0 || doubledHeight > 512 || doubledHeight % 2 != 0)
    return std::nullopt;
  if (Read16(image, 12) != 1 || Read16(image, 14) != kBitsPerPixel || Read32(image, 16) != 0) return std::nullopt;
  if (colors > kMaxColors) return std::nullopt;
  const int height = doubledHeight / 2;
  const std::size_t pixelsAt = headerSize + colors * 4;
  const std::size_t maskAt = pixelsAt + RowBytes(width, kBitsPerPixel) * height;
  if (maskAt + RowBytes(width, 1) * height > image.size()) return std::nullopt;
  return ImageLayout{
      .width = width,
      .height = height,
      .colors = colors,
      .paletteAt = headerSize,
      .pixelsAt = pixelsAt,
      .maskAt = maskAt,
  };
}

}  // namespace

namespace win32 {

std::optional<IconImage> ReadIcoFile(std::span<const std::uint8_t> file) {
  const std::span<const std::uint8_t> image = FirstImage(file);
  const std::optional<ImageLayout> layout = LayOut(image);
  if (!layout) return std::nullopt;
  IconImage icon = {.width = layout->width, .height = layout->height, .argb = {}};
  icon.argb.reserve(static_cast<std::size_t>(icon.width) * icon.height);
  const std::size_t pixelRow = RowBytes(icon.width, kBitsPerPixel);
  const std::size_t maskRow = RowBytes(icon.width, 1);
  // Rows are stored bottom-up.
  for (int y = icon.height - 1; y >= 0; --y) {
    for (int x = 0; x < icon.width; ++x) {
      const std::uint8_t packed = image[layout->pixelsAt + y * pixelRow + x / 2];
      const std::uint32_t index = x % 2 == 0 ? packed >> 4 : packed & 0x0F;
      const bool transparent = (image[layout->maskAt + y * maskRow + x / 8] >> (7 - x % 8)) & 1;
      if (index >= layout->colors) return std::nullopt;
      // A palette entry is blue, green, red, unused: read little-endian, that is 0x00RRGGBB.
      const std::uint32_t rgb = Read32(image, layout->paletteAt + index * 4) & 0x00FFFFFF;
      icon.argb.push_back(transparent ? 0 : 0xFF000000 | rgb);
    }
  }
  return icon;
}

}  // namespace win32
