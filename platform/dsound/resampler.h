// The resampler: a stretch of a voice's sound filtered to the output's rate, with its ends and loops.
#pragma once

#include <cstdint>

#include "platform/dsound/mixer.h"

namespace dsound {

// Where a stretch of a sound plays from: the samples with their length and layout, a position and a step.
struct Playback {
  const std::uint8_t* samples;
  std::uint32_t frames;
  SampleLayout layout;
  bool looping;
};

struct Resampled {
  // Output frames filtered.
  int frames;
  // Whether a sound that is not looping passed its last frame, its position then back at 0.
  bool ended;
};

// Filters up to `count` output frames from `position` on into `values` (one value a frame for a mono layout, a
// left and a right for a stereo one), advancing the position by `step` a frame and wrapping a looping sound.
// Around each position it reads the 16 frames the filter reaches: before the first frame and after the last a
// looping sound goes on from its other end, and any other sound is silent. A step above one frame widens the
// filter by the step, so that what lies above the output's half rate is taken out rather than folded back.
Resampled Resample(const Playback& playback, std::uint64_t& position, std::uint64_t step, std::int32_t* values,
                   int count);

constexpr bool IsStereo(SampleLayout layout) {
  return layout == SampleLayout::Stereo8 || layout == SampleLayout::Stereo16;
}

}  // namespace dsound
