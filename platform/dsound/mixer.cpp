// The mixer's arithmetic: gains from decibels, resampling by linear interpolation, the saturating sum.
#include "platform/dsound/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/dsound/mix_runs.h"

namespace dsound {
namespace {

constexpr LONG kSilence = -10000;

bool IsStereo(SampleLayout layout) { return layout == SampleLayout::Stereo8 || layout == SampleLayout::Stereo16; }
bool IsEightBit(SampleLayout layout) { return layout == SampleLayout::Mono8 || layout == SampleLayout::Stereo8; }

// One channel's sample of a frame, scaled to 16 bits; a mono frame gives its one sample for both channels.
std::int32_t SampleAt(const Voice& voice, std::uint32_t frame, int channel) {
  const int channels = IsStereo(voice.layout) ? 2 : 1;
  const std::size_t index = static_cast<std::size_t>(frame) * channels + (channels == 2 ? channel : 0);
  if (IsEightBit(voice.layout)) return (static_cast<std::int32_t>(voice.samples[index]) - 128) * 256;
  std::int16_t sample;
  std::memcpy(&sample, voice.samples + 2 * index, sizeof sample);
  return sample;
}

// Adds one output frame interpolated from the voice's last frame toward `after`.
void AddLastFrame(const Voice& voice, std::uint32_t after, std::int32_t* sum) {
  const std::int32_t fraction = FractionOf(voice.position);
  const std::uint32_t last = voice.frames - 1;
  sum[0] += Scale(Interpolate(SampleAt(voice, last, 0), SampleAt(voice, after, 0), fraction), voice.gains.left);
  sum[1] += Scale(Interpolate(SampleAt(voice, last, 1), SampleAt(voice, after, 1), fraction), voice.gains.right);
}

// Brings the position back inside the sound; false when a voice that is not looping has ended.
bool WrapOrEnd(Voice& voice) {
  const std::uint64_t length = static_cast<std::uint64_t>(voice.frames) << 32;
  if (voice.position < length) return true;
  if (!voice.looping) {
    voice.position = 0;
    return false;
  }
  voice.position %= length;
  return true;
}

// Adds the voice into `count` frames of the sum; false when it ended on the way.
bool AddVoice(Voice& voice, std::int32_t* sum, int count) {
  const std::uint64_t lastFrame = static_cast<std::uint64_t>(voice.frames - 1) << 32;
  int done = 0;
  while (done < count) {
    if (voice.position < lastFrame) {
      const std::uint64_t untilLast = (lastFrame - voice.position + voice.step - 1) / voice.step;
      const int run = static_cast<int>(std::min<std::uint64_t>(untilLast, static_cast<std::uint64_t>(count - done)));
      AddRun(voice.layout,
             {.samples = voice.samples, .position = voice.position, .step = voice.step, .gains = voice.gains},
             sum + 2 * done, run);
      voice.position += static_cast<std::uint64_t>(run) * voice.step;
      done += run;
    } else {
      // The last frame leads back to the first when looping, and is held to the end otherwise.
      AddLastFrame(voice, voice.looping ? 0 : voice.frames - 1, sum + 2 * done);
      voice.position += voice.step;
      ++done;
    }
    if (!WrapOrEnd(voice)) return false;
  }
  return true;
}

}  // namespace

std::int32_t GainOf(LONG hundredthsOfDb) {
  if (hundredthsOfDb <= kSilence) return 0;
  return static_cast<std::int32_t>(std::lround(kUnityGain * std::pow(10.0, hundredthsOfDb / 2000.0)));
}

StereoGains GainsOf(LONG volume, LONG pan) {
  return {.left = GainOf(volume - std::max<LONG>(pan, 0)), .right = GainOf(volume + std::min<LONG>(pan, 0))};
}

std::uint64_t StepOf(std::uint32_t frequency, int outputRate) {
  return (static_cast<std::uint64_t>(frequency) << 32) / static_cast<std::uint64_t>(outputRate);
}

void Mixer::Start(Voice& voice) {
  if (voice.playing) return;
  voice.playing = true;
  voice.previous = nullptr;
  voice.next = first_;
  if (first_ != nullptr) first_->previous = &voice;
  first_ = &voice;
}

void Mixer::Stop(Voice& voice) {
  if (!voice.playing) return;
  if (voice.previous != nullptr) voice.previous->next = voice.next;
  else first_ = voice.next;
  if (voice.next != nullptr) voice.next->previous = voice.previous;
  voice.previous = nullptr;
  voice.next = nullptr;
  voice.playing = false;
}

void Mixer::Mix(std::int16_t* stereo, int frames) {
  for (int done = 0; done < frames; done += kChunkFrames)
    MixChunk(stereo + 2 * done, std::min(kChunkFrames, frames - done));
}

void Mixer::MixChunk(std::int16_t* stereo, int frames) {
  std::fill_n(sum_, 2 * frames, 0);
  for (Voice* voice = first_; voice != nullptr;) {
    Voice* next = voice->next;
    if (!AddVoice(*voice, sum_, frames)) Stop(*voice);
    voice = next;
  }
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = static_cast<std::int16_t>(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace dsound
