// The mixer's inner loop: a stretch of one voice's frames added into the sum, built for wide vectors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cpu.h"
#include "platform/dsound/mixer.h"

namespace dsound {

// Points AddRun at the loops built for the level; cpu::SetLevel calls it.
void UseMixRuns(cpu::Level level);

// Positions carry this many fraction bits into the interpolation.
constexpr int kFractionBits = 15;
// Runs read samples a word at a time, which takes them up to this many bytes past a buffer's last frame.
constexpr std::size_t kRunReadsPastEnd = 4;

// The part of a voice a run reads. A run stays before the voice's last frame, so every frame it reads has a next.
struct Run {
  const std::uint8_t* samples;
  std::uint64_t position;
  std::uint64_t step;
  StereoGains gains;
};

// Adds `count` output frames of the run into `sum` (left and right interleaved).
void AddRun(SampleLayout layout, const Run& run, std::int32_t* sum, int count);

// The fraction of the way from a position's frame to the next, in kFractionBits bits.
inline std::int32_t FractionOf(std::uint64_t position) {
  return static_cast<std::int32_t>((position >> (32 - kFractionBits)) & ((1 << kFractionBits) - 1));
}

inline std::int32_t Interpolate(std::int32_t from, std::int32_t to, std::int32_t fraction) {
  return from + (((to - from) * fraction) >> kFractionBits);
}

// A 16-bit sample times a Q16 gain, truncated: rounding would cost a fifth of the mixing time for half a step of
// the last bit.
inline std::int32_t Scale(std::int32_t sample, std::int32_t gain) { return (sample * gain) >> 16; }

}  // namespace dsound
