// Pixel kernels: fills through the C library's wide fills, row copies, keyed copies and nearest-pixel scaling.
#include "platform/ddraw/pixel_rows.h"

#include <cstring>
#include <cwchar>

namespace ddraw {
namespace {

static_assert(sizeof(wchar_t) == 4, "wide fills store 32-bit patterns through wmemset");

// Spans shorter than this are stored pixel by pixel; the library call pays off only on longer ones.
constexpr std::size_t kWideFillBytes = 64;

template <typename Pixel>
void StorePixels(std::uint8_t* at, std::size_t count, Pixel value) {
  for (std::size_t i = 0; i < count; ++i) std::memcpy(at + i * sizeof(Pixel), &value, sizeof(Pixel));
}

template <typename Pixel>
Pixel LoadPixel(const std::uint8_t* at) {
  Pixel value;
  std::memcpy(&value, at, sizeof(Pixel));
  return value;
}

// `at` is 4-byte aligned: rows start on the pitch, a multiple of 4, from an aligned allocation.
void FillWords(std::uint8_t* at, std::size_t count, std::uint32_t pattern) {
  std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(pattern), count);
}

void FillSpan8(std::uint8_t* at, std::size_t count, std::uint8_t value) { std::memset(at, value, count); }

void FillSpan16(std::uint8_t* at, std::size_t count, std::uint16_t value) {
  if (count * 2 < kWideFillBytes) {
    StorePixels(at, count, value);
    return;
  }
  if ((reinterpret_cast<std::uintptr_t>(at) & 2) != 0) {
    StorePixels(at, 1, value);
    at += 2;
    --count;
  }
  FillWords(at, count / 2, static_cast<std::uint32_t>(value) * 0x10001u);
  if ((count & 1) != 0) StorePixels(at + (count - 1) * 2, 1, value);
}

void FillSpan32(std::uint8_t* at, std::size_t count, std::uint32_t value) {
  if (count * 4 < kWideFillBytes)
    StorePixels(at, count, value);
  else
    FillWords(at, count, value);
}

std::uint8_t* RowOf(const PixelBlock& block, int y) { return block.first + y * block.pitch; }

std::size_t RowBytes(const PixelBlock& block) {
  return static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.bytesPerPixel);
}

// Rows that follow each other without padding are filled as one span.
template <typename Pixel, typename FillSpan>
void FillRows(const PixelBlock& block, Pixel value, FillSpan fillSpan) {
  const auto rowPixels = static_cast<std::size_t>(block.width);
  if (block.pitch == static_cast<std::ptrdiff_t>(RowBytes(block))) {
    fillSpan(block.first, rowPixels * static_cast<std::size_t>(block.height), value);
    return;
  }
  for (int y = 0; y < block.height; ++y) fillSpan(RowOf(block, y), rowPixels, value);
}

// Within one surface, a block that lies later in memory than its source is copied in reverse memory order,
// so that no source pixel is overwritten before it has been read.
bool LiesAfter(const PixelBlock& dst, const PixelBlock& src) {
  return reinterpret_cast<std::uintptr_t>(dst.first) > reinterpret_cast<std::uintptr_t>(src.first);
}

template <typename Pixel>
void CopyKeyedPixels(const PixelBlock& dst, const PixelBlock& src, Pixel key) {
  const bool backwards = LiesAfter(dst, src);
  for (int i = 0; i < dst.height; ++i) {
    const int y = backwards ? dst.height - 1 - i : i;
    std::uint8_t* to = RowOf(dst, y);
    const std::uint8_t* from = RowOf(src, y);
    for (int j = 0; j < dst.width; ++j) {
      const std::size_t offset = static_cast<std::size_t>(backwards ? dst.width - 1 - j : j) * sizeof(Pixel);
      const Pixel pixel = LoadPixel<Pixel>(from + offset);
      if (pixel != key) StorePixels(to + offset, 1, pixel);
    }
  }
}

template <typename Pixel>
void StretchPixels(const PixelBlock& dst, const PixelBlock& src) {
  CentreSampler row(src.height, dst.height);
  for (int y = 0; y < dst.height; ++y, row.Advance()) {
    const std::uint8_t* from = src.first + row.Index() * src.pitch;
    std::uint8_t* to = RowOf(dst, y);
    CentreSampler column(src.width, dst.width);
    for (int x = 0; x < dst.width; ++x, column.Advance())
      StorePixels(to + static_cast<std::size_t>(x) * sizeof(Pixel), 1,
                  LoadPixel<Pixel>(from + column.Index() * static_cast<std::ptrdiff_t>(sizeof(Pixel))));
  }
}

}  // namespace

void FillBlock(const PixelBlock& block, std::uint32_t value) {
  switch (block.bytesPerPixel) {
    case 1:
      FillRows(block, static_cast<std::uint8_t>(value), FillSpan8);
      break;
    case 2:
      FillRows(block, static_cast<std::uint16_t>(value), FillSpan16);
      break;
    default:
      FillRows(block, value, FillSpan32);
      break;
  }
}

void CopyBlock(const PixelBlock& dst, const PixelBlock& src) {
  const std::size_t rowBytes = RowBytes(dst);
  const auto packed = static_cast<std::ptrdiff_t>(rowBytes);
  if (dst.pitch == packed && src.pitch == packed) {
    std::memmove(dst.first, src.first, rowBytes * static_cast<std::size_t>(dst.height));
    return;
  }
  if (LiesAfter(dst, src)) {
    for (int y = dst.height - 1; y >= 0; --y) std::memmove(RowOf(dst, y), RowOf(src, y), rowBytes);
  } else {
    for (int y = 0; y < dst.height; ++y) std::memmove(RowOf(dst, y), RowOf(src, y), rowBytes);
  }
}

void CopyBlockKeyed(const PixelBlock& dst, const PixelBlock& src, std::uint32_t key) {
  switch (dst.bytesPerPixel) {
    case 1:
      CopyKeyedPixels(dst, src, static_cast<std::uint8_t>(key));
      break;
    case 2:
      CopyKeyedPixels(dst, src, static_cast<std::uint16_t>(key));
      break;
    default:
      CopyKeyedPixels(dst, src, key);
      break;
  }
}

void StretchBlock(const PixelBlock& dst, const PixelBlock& src) {
  switch (dst.bytesPerPixel) {
    case 1:
      StretchPixels<std::uint8_t>(dst, src);
      break;
    case 2:
      StretchPixels<std::uint16_t>(dst, src);
      break;
    default:
      StretchPixels<std::uint32_t>(dst, src);
      break;
  }
}

}  // namespace ddraw
