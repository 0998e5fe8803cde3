// The mixer's path: each voice filtered to the output's rate, taken through its gains (gliding after a change,
// fading after a stop), summed in 32 bits and clamped once to 16.
#include "platform/dsound/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/dsound/mix_runs.h"
#include "platform/dsound/resampler.h"

namespace dsound {
namespace {

constexpr LONG kSilence = -10000;
constexpr StereoGains kMuted = {.left = 0, .right = 0};

Playback PlaybackOf(const Voice& voice, bool looping) {
  return {.samples = voice.samples, .frames = voice.frames, .layout = voice.layout, .looping = looping};
}

// Adds frame `i` of the values at `gains`.
void AddFrame(bool stereo, const std::int32_t* values, int i, StereoGains gains, std::int32_t* sum) {
  const std::int32_t left = values[stereo ? 2 * i : i];
  const std::int32_t right = values[stereo ? 2 * i + 1 : i];
  sum[2 * i] += Scale(left, gains.left);
  sum[2 * i + 1] += Scale(right, gains.right);
}

// `done` out of 2^bits of the way from one gain to another.
std::int32_t Toward(std::int32_t from, std::int32_t to, int done, int bits) {
  return from + (((to - from) * done) >> bits);
}

// Adds the values at the voice's heard gains, taking them a frame at a time toward its set gains while a glide
// lasts: a straight line over the glide, so that a change does not step.
void AddHeard(Voice& voice, const std::int32_t* values, std::int32_t* sum, int count) {
  const bool stereo = IsStereo(voice.layout);
  int i = 0;
  for (; i < count && voice.glided < kGlideFrames; ++i) {
    ++voice.glided;
    voice.heard = {.left = Toward(voice.glideFrom.left, voice.gains.left, voice.glided, kGlideBits),
                   .right = Toward(voice.glideFrom.right, voice.gains.right, voice.glided, kGlideBits)};
    AddFrame(stereo, values, i, voice.heard, sum);
  }
  if (i < count) AddAtGains(stereo, values + (stereo ? 2 * i : i), voice.heard, sum + 2 * i, count - i);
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
  voice.heard = voice.gains;
  voice.glided = kGlideFrames;
  if (!voice.listed) Link(voice);
}

void Mixer::Stop(Voice& voice) {
  if (!voice.playing) return;
  voice.playing = false;
  // A stop while an earlier tail still fades replaces it: only one tail a voice.
  if (voice.heard != kMuted)
    voice.tail = {.position = voice.position,
                  .step = voice.step,
                  .looping = voice.looping,
                  .gains = voice.heard,
                  .left = kFadeFrames};
  if (voice.tail.left == 0) Unlink(voice);
}

void Mixer::Remove(Voice& voice) {
  voice.playing = false;
  voice.tail.left = 0;
  if (voice.listed) Unlink(voice);
}

void Mixer::SetGains(Voice& voice, StereoGains gains) {
  voice.gains = gains;
  if (!voice.playing) {
    voice.heard = gains;
    voice.glided = kGlideFrames;
  } else if (gains != voice.heard || voice.glided < kGlideFrames) {
    voice.glideFrom = voice.heard;
    voice.glided = 0;
  }
}

void Mixer::Mix(std::int16_t* stereo, int frames) {
  for (int done = 0; done < frames; done += kChunkFrames)
    MixChunk(stereo + 2 * done, std::min(kChunkFrames, frames - done));
}

void Mixer::MixChunk(std::int16_t* stereo, int frames) {
  std::fill_n(sum_, 2 * frames, 0);
  for (Voice* voice = first_; voice != nullptr;) {
    Voice* next = voice->next;
    if (voice->tail.left > 0) AddTail(*voice, frames);
    if (voice->playing && !AddVoice(*voice, frames)) voice->playing = false;
    if (!voice->playing && voice->tail.left == 0) Unlink(*voice);
    voice = next;
  }
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = static_cast<std::int16_t>(std::clamp(sum_[i], -32768, 32767));
}

bool Mixer::AddVoice(Voice& voice, int frames) {
  const Resampled resampled = Resample(PlaybackOf(voice, voice.looping), voice.position, voice.step, values_, frames);
  AddHeard(voice, values_, sum_, resampled.frames);
  return !resampled.ended;
}

// The tail's gains fall in a straight line from those heard at the stop to silence.
void Mixer::AddTail(Voice& voice, int frames) {
  Tail& tail = voice.tail;
  const Resampled resampled =
      Resample(PlaybackOf(voice, tail.looping), tail.position, tail.step, values_, std::min(frames, tail.left));
  const bool stereo = IsStereo(voice.layout);
  for (int i = 0; i < resampled.frames; ++i) {
    --tail.left;
    AddFrame(stereo, values_, i,
             {.left = (tail.gains.left * tail.left) >> kFadeBits, .right = (tail.gains.right * tail.left) >> kFadeBits},
             sum_);
  }
  if (resampled.ended) tail.left = 0;
}

void Mixer::Link(Voice& voice) {
  voice.listed = true;
  voice.previous = nullptr;
  voice.next = first_;
  if (first_ != nullptr) first_->previous = &voice;
  first_ = &voice;
}

void Mixer::Unlink(Voice& voice) {
  if (voice.previous != nullptr)
    voice.previous->next = voice.next;
  else
    first_ = voice.next;
  if (voice.next != nullptr) voice.next->previous = voice.previous;
  voice.previous = nullptr;
  voice.next = nullptr;
  voice.listed = false;
}

}  // namespace dsound
