// The resampler's low-pass filter: a Kaiser-windowed sinc cut off at half the sound's rate, as a table of
// fixed-point taps, one row for each of many fractions of a frame.
#pragma once

#include <cstdint>

namespace dsound {

// Source frames each output frame is filtered from: the 7 before its position, the one at it and the 8 after.
constexpr int kTaps = 16;
constexpr int kTapsBefore = 7;
constexpr int kTapsAfter = kTaps - 1 - kTapsBefore;
// Rows of taps, one per 1/4096 of a frame; a position's fraction picks its row by its top 12 bits, rounded.
constexpr int kPhaseBits = 12;
constexpr int kPhases = 1 << kPhaseBits;
constexpr int kPhaseShift = 32 - kPhaseBits;
// Taps are Q14: a row's taps add up to exactly this, so a constant passes unchanged.
constexpr int kTapBits = 14;
constexpr std::int32_t kTapUnity = 1 << kTapBits;

// Row `phase` holds the filter's response at source frames k - 7 - phase / 4096 from the position, k = 0..15.
// Row 0 is 1 at k = 7 and 0 elsewhere, so a whole position passes its frame unchanged.
struct alignas(64) TapTable {
  std::int16_t rows[kPhases][kTaps];
};

// Worked out once as the library loads.
extern const TapTable gTaps;
inline const TapTable& Taps() { return gTaps; }

// A 32.32 position rounded to the nearest row: its frame and row. The rounding may carry into the next frame.
struct FilterPoint {
  std::int64_t frame;
  int phase;
};

inline FilterPoint PointOf(std::uint64_t position) {
  const std::uint64_t rounded = position + (std::uint64_t{1} << (kPhaseShift - 1));
  return {.frame = static_cast<std::int64_t>(rounded >> 32),
          .phase = static_cast<int>((rounded >> kPhaseShift) & (kPhases - 1))};
}

// A filtered sum of Q14 products back to a 16-bit sample, rounded and held within 16 bits: the filter's ringing
// may overshoot a sample at full scale.
inline std::int32_t SampleOfSum(std::int32_t sum) {
  const std::int32_t sample = (sum + (kTapUnity >> 1)) >> kTapBits;
  return sample < -32768 ? -32768 : (sample > 32767 ? 32767 : sample);
}

}  // namespace dsound
