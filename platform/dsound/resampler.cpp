// The resampler's stretches: runs well inside the sound go to the loops built for the vector level; the
// frames near its ends, and any step above one frame, are filtered here, one at a time.
#include "platform/dsound/resampler.h"

#include <algorithm>
#include <cstring>

#include "platform/dsound/filter.h"
#include "platform/dsound/mix_runs.h"

namespace dsound {
namespace {

constexpr std::uint64_t kOneFrame = std::uint64_t{1} << 32;

// One channel's sample of frame `frame`, counted from the sound's first, as a 16-bit value: a looping sound
// repeats on either side, any other is silent outside itself.
std::int32_t SampleAround(const Playback& playback, std::int64_t frame, int channel) {
  const std::int64_t length = playback.frames;
  if (playback.looping)
    frame = ((frame % length) + length) % length;
  else if (frame < 0 || frame >= length)
    return 0;
  const int channels = IsStereo(playback.layout) ? 2 : 1;
  const auto index = static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels) +
                     static_cast<std::size_t>(channels == 2 ? channel : 0);
  if (playback.layout == SampleLayout::Mono8 || playback.layout == SampleLayout::Stereo8)
    return (static_cast<std::int32_t>(playback.samples[index]) - 128) * 256;
  std::int16_t sample;
  std::memcpy(&sample, playback.samples + 2 * index, sizeof sample);
  return sample;
}

// One output frame whose filter reaches past an end of the sound.
void FilterNearAnEnd(const Playback& playback, std::uint64_t position, std::int32_t* values) {
  const FilterPoint point = PointOf(position);
  const std::int16_t* taps = Taps().rows[point.phase];
  const int channels = IsStereo(playback.layout) ? 2 : 1;
  for (int channel = 0; channel < channels; ++channel) {
    std::int32_t sum = 0;
    for (int k = 0; k < kTaps; ++k) sum += taps[k] * SampleAround(playback, point.frame - kTapsBefore + k, channel);
    values[channel] = SampleOfSum(sum);
  }
}

// One output frame of a step above one frame: the filter stretched by the step, so that its cut-off falls to
// half the output's rate, each source frame weighted by the filter at its distance divided by the step.
void FilterWidened(const Playback& playback, std::uint64_t position, std::uint64_t step, std::int32_t* values) {
  const auto at = static_cast<std::int64_t>(position);
  const auto reach = static_cast<std::int64_t>(step) * (kTaps / 2);
  const std::int64_t first = ((at - reach) >> 32) + 1;
  const std::int64_t last = (at + reach) >> 32;
  // Distances from the position in 1/4096 of the filter's own frames, in 16.16 fixed point.
  const auto per = static_cast<std::int64_t>((static_cast<unsigned __int128>(1) << (kPhaseBits + 48)) / step);
  std::int64_t distance = static_cast<std::int64_t>((static_cast<__int128>((first << 32) - at) << (kPhaseBits + 16)) /
                                                    static_cast<__int128>(step));
  const TapTable& table = Taps();
  const int channels = IsStereo(playback.layout) ? 2 : 1;
  std::int64_t sums[2] = {0, 0};
  for (std::int64_t frame = first; frame <= last; ++frame, distance += per) {
    const std::int64_t j = distance >> 16;
    const std::int64_t k = ((j + kPhases - 1) >> kPhaseBits) + kTapsBefore;
    if (k < 0 || k >= kTaps) continue;
    const auto phase = static_cast<int>(((k - kTapsBefore) << kPhaseBits) - j);
    const std::int32_t tap = table.rows[phase][k];
    for (int channel = 0; channel < channels; ++channel) sums[channel] += tap * SampleAround(playback, frame, channel);
  }
  // The taps add up to the step times unity; dividing by both gives the sample.
  for (int channel = 0; channel < channels; ++channel) {
    const std::int64_t sample = (sums[channel] << (32 - kTapBits)) / static_cast<std::int64_t>(step);
    values[channel] = static_cast<std::int32_t>(std::clamp<std::int64_t>(sample, -32768, 32767));
  }
}

// How many output frames from `position` on keep every frame the filter reaches inside the sound; 0 when the
// first does not.
std::uint64_t FramesWellInside(const Playback& playback, std::uint64_t position, std::uint64_t step) {
  const FilterPoint point = PointOf(position);
  const std::int64_t lastInside = static_cast<std::int64_t>(playback.frames) - 1 - kTapsAfter;
  if (point.frame < kTapsBefore || point.frame > lastInside) return 0;
  // Positions below this round to a frame at most lastInside.
  const std::uint64_t limit =
      (static_cast<std::uint64_t>(lastInside + 1) << 32) - (std::uint64_t{1} << (kPhaseShift - 1));
  return (limit - position + step - 1) / step;
}

}  // namespace

Resampled Resample(const Playback& playback, std::uint64_t& position, std::uint64_t step, std::int32_t* values,
                   int count) {
  const std::uint64_t length = static_cast<std::uint64_t>(playback.frames) << 32;
  const int channels = IsStereo(playback.layout) ? 2 : 1;
  int done = 0;
  while (done < count) {
    std::uint64_t run = 1;
    std::int32_t* out = values + channels * done;
    const std::uint64_t left = static_cast<std::uint64_t>(count - done);
    if (step > kOneFrame) {
      FilterWidened(playback, position, step, out);
    } else if (const FilterPoint point = PointOf(position);
               step == kOneFrame && point.phase == 0 && point.frame < playback.frames) {
      // The output's own rate on whole frames: the filter would give each frame unchanged.
      run = std::min(left, static_cast<std::uint64_t>(playback.frames - point.frame));
      CopyRun(playback.layout, playback.samples, static_cast<std::size_t>(point.frame), out, static_cast<int>(run));
    } else if (const std::uint64_t inside = FramesWellInside(playback, position, step); inside > 0) {
      run = std::min(left, inside);
      FilterRun(playback.layout, {.samples = playback.samples, .position = position, .step = step}, out,
                static_cast<int>(run));
    } else {
      FilterNearAnEnd(playback, position, out);
    }
    position += run * step;
    done += static_cast<int>(run);
    if (position < length) continue;
    if (!playback.looping) {
      position = 0;
      return {.frames = done, .ended = true};
    }
    position %= length;
  }
  return {.frames = done, .ended = false};
}

}  // namespace dsound
