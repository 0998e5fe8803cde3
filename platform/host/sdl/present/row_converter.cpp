// The row converter's tables: each channel's values in the target format, every R5G6B5 pixel, the palette.
#include "platform/host/sdl/present/row_converter.h"

#include "platform/pixel_format.h"

namespace host {

std::optional<ByteLayout> ByteLayoutOf(const SDL_PixelFormat& format) {
  // A loss of 0 means the channel keeps all 8 of its bits.
  if (format.BytesPerPixel != 4 || format.Rloss != 0 || format.Gloss != 0 || format.Bloss != 0) return std::nullopt;
  const bool alphaFitsByte3 = format.Amask == 0 || format.Amask == 0xFF000000u;
  const bool rgb = format.Rshift == 16 && format.Bshift == 0;
  const bool bgr = format.Rshift == 0 && format.Bshift == 16;
  if (format.Gshift != 8 || !alphaFitsByte3 || (!rgb && !bgr)) return std::nullopt;
  // Red at shift 0 is byte 0 of a little-endian pixel. The alpha mask is ORed into each pixel,
  // making it opaque, or is 0 when the format has no alpha.
  return ByteLayout{.redInByte0 = bgr, .alwaysSet = format.Amask};
}

void RowConverter::BuildColors(const SDL_PixelFormat& format) {
  format_ = format.format;
  layout_ = ByteLayoutOf(format);
  for (int v = 0; v < 256; ++v) {
    const auto c = static_cast<Uint8>(v);
    // SDL_MapRGB sets any alpha bits in each entry, and ORing three entries leaves them set.
    red_[v] = SDL_MapRGB(&format, c, 0, 0);
    green_[v] = SDL_MapRGB(&format, 0, c, 0);
    blue_[v] = SDL_MapRGB(&format, 0, 0, c);
  }
  from565_.resize(65536);
  // The counter is 32 bits wide because a 16-bit one would wrap before reaching 65536.
  for (std::uint32_t p = 0; p < 65536; ++p) {
    const auto pixel = static_cast<std::uint16_t>(p);
    from565_[p] = red_[pixel::Red565(pixel)] | green_[pixel::Green565(pixel)] | blue_[pixel::Blue565(pixel)];
  }
}

// BuildColors must have run first, and after it runs again the palette has to be taken anew, since
// palette_ holds colours already in the target format. Without a palette every entry becomes
// black.
bool RowConverter::PreparePalette(const Frame& frame) {
  bool changed = false;
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t c = frame.palette != nullptr ? frame.palette[i] : 0;
    const std::uint32_t color = red_[(c >> 16) & 255] | green_[(c >> 8) & 255] | blue_[c & 255];
    // The loop goes on after a difference, as all the entries must be stored. The top byte of a
    // palette entry is ignored and cannot count as a change.
    changed = changed || color != palette_[i];
    palette_[i] = color;
  }
  return changed;
}

void RowConverter::ConvertRow(const Frame& frame, int row, std::uint32_t* out) const {
  const int count = frame.width;
  if (frame.bitsPerPixel == 16) {
    const std::uint16_t* in = FrameRow<std::uint16_t>(frame, row);
    if (layout_ && HaveWideKernels())
      Convert565Wide(in, out, count, *layout_);
    else
      ConvertByTable(in, out, count, from565_.data());
  } else if (frame.bitsPerPixel == 8) {
    ConvertByTable(FrameRow<std::uint8_t>(frame, row), out, count, palette_.data());
  } else {
    // Any other depth is read as 32-bit pixels.
    ConvertByChannels(FrameRow<std::uint32_t>(frame, row), out, count, red_.data(), green_.data(), blue_.data());
  }
}

}  // namespace host
