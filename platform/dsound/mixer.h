// The mixer: plays many buffers' sounds at once into interleaved stereo 16-bit output, allocating nothing.
#pragma once

#include <cstdint>

#include "platform/win32/win32_types.h"

namespace dsound {

// Gains are Q16 fixed point: 65536 passes a sample unchanged.
constexpr std::int32_t kUnityGain = 65536;
// A gain change on a playing voice glides to the new gains over this many output frames (5.3 ms at 48 kHz).
constexpr int kGlideBits = 8;
constexpr int kGlideFrames = 1 << kGlideBits;
// A stopped voice fades out over this many output frames (2.7 ms at 48 kHz), after its buffer has stopped.
constexpr int kFadeBits = 7;
constexpr int kFadeFrames = 1 << kFadeBits;

// How a buffer's samples are laid out: 8-bit unsigned (centred on 128) or 16-bit signed, mono or stereo.
enum class SampleLayout { Mono8, Stereo8, Mono16, Stereo16 };

struct StereoGains {
  std::int32_t left;
  std::int32_t right;
  bool operator==(const StereoGains&) const = default;
};

// What the mixer keeps of a voice it is taking to silence: the sound goes on from where the voice stopped,
// fading, while the voice itself stays stopped there.
struct Tail {
  std::uint64_t position = 0;
  std::uint64_t step = 0;
  bool looping = false;
  StereoGains gains = {};
  // Frames of the fade still to play; 0 when there is no tail.
  int left = 0;
};

// One buffer's sound as the mixer plays it. The game side changes it only while the output is locked, and
// its gains only through Mixer::SetGains.
struct Voice {
  const std::uint8_t* samples = nullptr;
  // Whole frames in `samples`; at least 1.
  std::uint32_t frames = 1;
  SampleLayout layout = SampleLayout::Mono16;
  // The next frame to play, 32.32 fixed point: the fraction says how far toward the frame after it.
  std::uint64_t position = 0;
  // Frames advanced per output frame, 32.32 fixed point.
  std::uint64_t step = 0;
  // The gains the game set; those heard reach them within a glide.
  StereoGains gains = {.left = kUnityGain, .right = kUnityGain};
  bool looping = false;
  bool playing = false;

  // The mixer's own: the gains heard now, and where a glide toward `gains` started and how far it has come.
  StereoGains heard = gains;
  StereoGains glideFrom = gains;
  int glided = kGlideFrames;
  Tail tail;
  // Links in the mixer's list of voices that play or fade.
  bool listed = false;
  Voice* previous = nullptr;
  Voice* next = nullptr;
};

// The gain of an attenuation in hundredths of a decibel (0 or below): 10^(attenuation / 2000), and exactly
// silence from -10000 down.
std::int32_t GainOf(LONG hundredthsOfDb);
// Both channels' gains at `volume`, with `pan` attenuating only the far channel by |pan| on top of it.
StereoGains GainsOf(LONG volume, LONG pan);
// The step that plays `frequency` source frames a second on an output of `outputRate` frames a second.
std::uint64_t StepOf(std::uint32_t frequency, int outputRate);

class Mixer {
 public:
  // Adds the voice to those that play, heard at its gains from its first frame; nothing when it already plays.
  // A tail it left keeps fading.
  void Start(Voice& voice);
  // Takes the voice out of those that play; its position stays. What it was playing fades out as a tail.
  void Stop(Voice& voice);
  // Takes the voice out at once, tail and all: its samples are about to go.
  void Remove(Voice& voice);
  // The gains a voice is to be heard at: a playing voice glides to them, any other takes them at once.
  void SetGains(Voice& voice, StereoGains gains);
  // Adds every playing voice and every tail into `frames` stereo frames and advances them, saturating the sum.
  // A voice that is not looping stops when it passes its last frame, at position 0; a looping one wraps.
  void Mix(std::int16_t* stereo, int frames);
  // Whether no voice plays or fades.
  bool Idle() const { return first_ == nullptr; }

 private:
  static constexpr int kChunkFrames = 1024;
  void MixChunk(std::int16_t* stereo, int frames);
  // Adds `frames` of the voice into the sum; false when it ended on the way.
  bool AddVoice(Voice& voice, int frames);
  void AddTail(Voice& voice, int frames);
  void Link(Voice& voice);
  void Unlink(Voice& voice);

  Voice* first_ = nullptr;
  std::int32_t sum_[2 * kChunkFrames] = {};
  // One voice's filtered samples before their gains.
  std::int32_t values_[2 * kChunkFrames] = {};
};

}  // namespace dsound
