// Run-length coded DIB pixels decoded one stored row at a time, for StretchDIBits.
#pragma once

#include <cstdint>

namespace gdi {

// Walks a 4- or 8-bit run-length coded stream from the bottom row up. Runs are cut at the row's end, the stream
// at the picture's top, its end-of-bitmap code, or its last byte.
class RleRows {
 public:
  // A pixel that no run reached: its destination pixel is left as it was.
  static constexpr std::uint16_t kSkipped = 0x100;

  RleRows(const std::uint8_t* stream, std::uint32_t bytes, int width, int height, bool fourBit);

  // Decodes up to the end of stored row `row`, writing its colour indices (or kSkipped) into `out`, `width`
  // entries. Rows must be asked for from the bottom up; rows the stream has passed come back all skipped.
  void Decode(std::int64_t row, std::uint16_t* out);

 private:
  // The next byte of the stream; false, and the stream ended, when none is left.
  bool Next(std::uint8_t& byte);
  // One code of the stream, its pixels written into `out` when they fall on row `row`.
  void Step(std::int64_t row, std::uint16_t* out);
  void Put(std::int64_t row, std::uint16_t* out, std::uint16_t index);

  const std::uint8_t* stream_;
  std::uint32_t bytes_;
  std::uint32_t at_ = 0;
  int width_;
  int height_;
  bool fourBit_;
  bool ended_ = false;
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;
};

}  // namespace gdi
