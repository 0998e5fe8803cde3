// The mixer: plays many buffers' sounds at once into interleaved stereo 16-bit output, allocating nothing.
#pragma once

#include <cstdint>

#include "platform/win32/win32_types.h"

namespace dsound {

// Gains are Q16 fixed point: 65536 passes a sample unchanged.
constexpr std::int32_t kUnityGain = 65536;

// How a buffer's samples are laid out: 8-bit unsigned (centred on 128) or 16-bit signed, mono or stereo.
enum class SampleLayout { Mono8, Stereo8, Mono16, Stereo16 };

struct StereoGains {
  std::int32_t left;
  std::int32_t right;
};

// One buffer's sound as the mixer plays it. The game side changes it only while the output is locked.
struct Voice {
  const std::uint8_t* samples = nullptr;
  // Whole frames in `samples`; at least 1.
  std::uint32_t frames = 1;
  SampleLayout layout = SampleLayout::Mono16;
  // The next frame to play, 32.32 fixed point: the fraction says how far toward the frame after it.
  std::uint64_t position = 0;
  // Frames advanced per output frame, 32.32 fixed point.
  std::uint64_t step = 0;
  StereoGains gains = {.left = kUnityGain, .right = kUnityGain};
  bool looping = false;
  bool playing = false;
  // Links in the mixer's list of playing voices.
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
  // Adds the voice to those that play; nothing when it already plays.
  void Start(Voice& voice);
  // Takes the voice out of those that play; its position stays.
  void Stop(Voice& voice);
  // Adds every playing voice into `frames` stereo frames and advances it, saturating the sum. A voice that is
  // not looping stops when it passes its last frame, at position 0; a looping one wraps to its start.
  void Mix(std::int16_t* stereo, int frames);
  // Whether no voice plays.
  bool Idle() const { return first_ == nullptr; }

 private:
  static constexpr int kChunkFrames = 1024;
  void MixChunk(std::int16_t* stereo, int frames);

  Voice* first_ = nullptr;
  std::int32_t sum_[2 * kChunkFrames] = {};
};

}  // namespace dsound
