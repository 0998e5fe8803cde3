// Pixel kernels over surface memory at 1, 2 or 4 bytes a pixel: fills, copies, keyed copies and scaling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ddraw {

// A rectangle of pixel memory: its top-left pixel's first byte, the row pitch in bytes, its size in pixels.
struct PixelBlock {
  std::uint8_t* first;
  std::ptrdiff_t pitch;
  int width;
  int height;
  int bytesPerPixel;
};

// Sets every pixel of the block to the low 8, 16 or 32 bits of `value`, wide stores on long rows.
void FillBlock(const PixelBlock& block, std::uint32_t value);

// Sets one pixel; the one-pixel fill of every point of a line goes here without a call.
inline void StorePixel(std::uint8_t* at, int bytesPerPixel, std::uint32_t value) {
  switch (bytesPerPixel) {
    case 1:
      *at = static_cast<std::uint8_t>(value);
      break;
    case 2: {
      const auto pixel = static_cast<std::uint16_t>(value);
      std::memcpy(at, &pixel, sizeof pixel);
      break;
    }
    default:
      std::memcpy(at, &value, sizeof value);
      break;
  }
}
// Copies `src` onto `dst` (same size and pixel size); blocks of one surface may overlap.
void CopyBlock(const PixelBlock& dst, const PixelBlock& src);
// As CopyBlock for blocks that do not overlap, writing only the rows that differ and setting their flags in
// `changed` (one a row, from the block's first); the flags of the other rows stay.
void CopyBlockMarkingChanges(const PixelBlock& dst, const PixelBlock& src, std::uint8_t* changed);
// As CopyBlock, but destination pixels stay where the source pixel equals `key`.
void CopyBlockKeyed(const PixelBlock& dst, const PixelBlock& src, std::uint32_t key);
// Scales `src` onto `dst` (any sizes, same pixel size) by nearest pixel; the blocks must not overlap.
void StretchBlock(const PixelBlock& dst, const PixelBlock& src);

// Walks the nearest-pixel source index floor((2i + 1) * from / (2 * to)) for i = 0, 1, ... without dividing
// per step: destination pixel i of `to` takes the source pixel of `from` under its centre.
class CentreSampler {
 public:
  CentreSampler(int from, int to)
      : denominator_(2 * static_cast<std::int64_t>(to)),
        step_(2 * static_cast<std::int64_t>(from) / denominator_),
        stepRemainder_(2 * static_cast<std::int64_t>(from) % denominator_),
        index_(from / denominator_),
        remainder_(from % denominator_) {}

  std::int64_t Index() const { return index_; }

  void Advance() {
    index_ += step_;
    remainder_ += stepRemainder_;
    if (remainder_ >= denominator_) {
      remainder_ -= denominator_;
      ++index_;
    }
  }

 private:
  std::int64_t denominator_;
  std::int64_t step_;
  std::int64_t stepRemainder_;
  std::int64_t index_;
  std::int64_t remainder_;
};

}  // namespace ddraw
