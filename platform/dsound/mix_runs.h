// The mixer's inner loops: a stretch of one voice's frames filtered to the output's rate, and filtered frames
// added into the sum at a gain, each built for wide vectors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cpu.h"
#include "platform/dsound/mixer.h"

namespace dsound {

// Points the loops at those built for the level; cpu::SetLevel calls it.
void UseMixRuns(cpu::Level level);

// The part of a voice a run reads: every frame the filter reaches for each of its positions lies inside the
// samples, from 7 before the first position's frame to 8 after the last's.
struct Run {
  const std::uint8_t* samples;
  std::uint64_t position;
  // At most one frame per output frame: the filter's cut-off stays at half the sound's rate.
  std::uint64_t step;
};

// Filters `count` output frames of the run into `out`: one 16-bit value a frame for a mono layout, a left and a
// right one for a stereo layout.
void FilterRun(SampleLayout layout, const Run& run, std::int32_t* out, int count);
// Copies `count` frames from `frame` on into `out` as FilterRun lays them out, as 16-bit values: the run of a
// sound at the output's own rate, on whole frames.
void CopyRun(SampleLayout layout, const std::uint8_t* samples, std::size_t frame, std::int32_t* out, int count);
// Adds `count` frames of values (one a frame when `stereo` is false, going to both channels) into the sum at
// steady gains.
void AddAtGains(bool stereo, const std::int32_t* values, StereoGains gains, std::int32_t* sum, int count);

// A 16-bit sample times a Q16 gain, truncated: rounding would cost a fifth of the mixing time for half a step of
// the last bit.
inline std::int32_t Scale(std::int32_t sample, std::int32_t gain) { return (sample * gain) >> 16; }

}  // namespace dsound
