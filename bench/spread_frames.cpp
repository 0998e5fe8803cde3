// The present benchmarks' two frames, made once.
#include "bench/spread_frames.h"

namespace bench {
namespace {

const std::array<std::vector<std::uint16_t>, kSpreadFrames>& Frames() {
  static const auto frames = [] {
    std::array<std::vector<std::uint16_t>, kSpreadFrames> made;
    for (int k = 0; k < kSpreadFrames; ++k) {
      made[k].resize(kSpreadWidth * kSpreadHeight);
      for (int i = 0; i < kSpreadWidth * kSpreadHeight; ++i)
        made[k][i] = static_cast<std::uint16_t>((i % kSpreadWidth) * 81 + (i / kSpreadWidth) * 1031 + k * 4099);
    }
    return made;
  }();
  return frames;
}

}  // namespace

const std::uint16_t* SpreadPixels(int k) { return Frames()[k].data(); }

host::Frame SpreadFrame(int k) {
  return host::Frame{.pixels = SpreadPixels(k),
                     .width = kSpreadWidth,
                     .height = kSpreadHeight,
                     .pitch = kSpreadWidth * 2,
                     .bitsPerPixel = 16,
                     .palette = nullptr};
}

}  // namespace bench
