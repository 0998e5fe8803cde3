// What the sound tests share: a clean sound table on the headless output with the clock at 0, and measures of
// what the output played.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsound {

// The committed sox fixtures, from the repository root.
inline const std::string kTone = "tests/sound/fixtures/tone440.wav";      // 0.5 s of 440 Hz, 16-bit mono 44100
inline const std::string kMono8 = "tests/sound/fixtures/mono8.wav";       // 220 frames at 11025
inline const std::string kStereo16 = "tests/sound/fixtures/stereo16.wav";  // 441 frames at 44100
inline const std::string kOdd8 = "tests/sound/fixtures/odd8.wav";          // 101 frames at 8000

// Empties the sound table and the platform; SoundCount back to 0, the clock set to 0.
void ResetSound();

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Advances the clock by `ms`; the interleaved stereo samples played meanwhile.
  std::vector<std::int16_t> Advance(std::uint64_t ms);

  std::uint64_t nowMs = 0;
};

// The frames from the first to the last that carry sound in either channel; 0 when none does.
int AudibleSpan(const std::vector<std::int16_t>& stereo);
// The largest magnitude in one channel (0 left, 1 right).
int Peak(const std::vector<std::int16_t>& stereo, int channel);

}  // namespace testsound
