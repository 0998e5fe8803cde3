// Decoding 4- and 8-bit run-length coded DIB pixels: encoded runs, end-of-line, end-of-bitmap, delta and
// absolute runs.
#include "platform/gdi/rle_rows.h"

#include <algorithm>

namespace gdi {
namespace {

constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

}  // namespace

RleRows::RleRows(const std::uint8_t* stream, std::uint32_t bytes, int width, int height, bool fourBit)
    : stream_(stream), bytes_(bytes), width_(width), height_(height), fourBit_(fourBit) {}

void RleRows::Decode(std::int64_t row, std::uint16_t* out) {
  std::fill(out, out + width_, kSkipped);
  while (!ended_ && y_ <= row) Step(row, out);
}

bool RleRows::Next(std::uint8_t& byte) {
  if (at_ >= bytes_) {
    ended_ = true;
    return false;
  }
  byte = stream_[at_++];
  return true;
}

void RleRows::Put(std::int64_t row, std::uint16_t* out, std::uint16_t index) {
  if (y_ == row && x_ < width_) out[x_] = index;
  ++x_;
}

void RleRows::Step(std::int64_t row, std::uint16_t* out) {
  std::uint8_t count = 0;
  std::uint8_t value = 0;
  if (!Next(count) || !Next(value)) return;
  if (count > 0) {
    // An encoded run: one index repeated, or at 4 bits two alternating, high nibble first.
    for (int i = 0; i < count; ++i) Put(row, out, fourBit_ ? (i % 2 == 0 ? value >> 4 : value & 0xF) : value);
    return;
  }
  switch (value) {
    case kEndOfLine:
      x_ = 0;
      ++y_;
      break;
    case kEndOfBitmap:
      ended_ = true;
      break;
    case kDelta: {
      std::uint8_t right = 0;
      std::uint8_t up = 0;
      if (!Next(right) || !Next(up)) return;
      x_ += right;
      y_ += up;
      break;
    }
    default: {
      // An absolute run of `value` indices, its bytes padded to a 16-bit boundary.
      const int bytes = fourBit_ ? (value + 1) / 2 : value;
      std::uint8_t byte = 0;
      for (int i = 0; i < value; ++i) {
        if (!fourBit_ || i % 2 == 0) {
          if (!Next(byte)) return;
        }
        Put(row, out, fourBit_ ? (i % 2 == 0 ? byte >> 4 : byte & 0xF) : byte);
      }
      if (bytes % 2 == 1 && !Next(byte)) return;
      break;
    }
  }
  if (y_ >= height_) ended_ = true;
}

}  // namespace gdi
