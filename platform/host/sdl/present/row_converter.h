// Frame rows of any depth converted to 32 bits in one pixel format, through tables built for it.
#pragma once

#include <SDL2/SDL_pixels.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/sdl/present/row_kernels.h"

namespace host {

// The byte layout of a format the wide R5G6B5 conversion writes, if it is one.
std::optional<ByteLayout> ByteLayoutOf(const SDL_PixelFormat& format);

// A frame row's first pixel.
template <typename Pixel>
const Pixel* FrameRow(const Frame& frame, int row) {
  return reinterpret_cast<const Pixel*>(static_cast<const std::uint8_t*>(frame.pixels) +
                                        std::ptrdiff_t{row} * frame.pitch);
}

// Converts frame rows of any depth to 32 bits in one format, through tables built for it.
class RowConverter {
 public:
  // Builds the tables for a 32-bit format; those of 8 bits a channel get the wide R5G6B5 conversion.
  void BuildColors(const SDL_PixelFormat& format);
  std::uint32_t Format() const { return format_; }
  // Takes the palette of an 8-bit frame; true when it differs from the one taken last.
  bool PreparePalette(const Frame& frame);
  // One frame row; 8-bit frames go through the palette taken last.
  void ConvertRow(const Frame& frame, int row, std::uint32_t* out) const;
  // The format's byte layout when it has 8 bits a channel in bytes 0 to 2, which R5G6B5 rows are widened to
  // in registers.
  const std::optional<ByteLayout>& Layout() const { return layout_; }

 private:
  std::uint32_t format_ = 0;
  // Each channel's 8-bit value in the format; their OR is the pixel.
  std::array<std::uint32_t, 256> red_{};
  std::array<std::uint32_t, 256> green_{};
  std::array<std::uint32_t, 256> blue_{};
  std::optional<ByteLayout> layout_;
  // Every R5G6B5 value in the format, and the current 8-bit palette.
  std::vector<std::uint32_t> from565_;
  std::array<std::uint32_t, 256> palette_{};
};

}  // namespace host
