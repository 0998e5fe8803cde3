// What the DirectSound tests share: a device on the headless output with the clock at 0, and buffer makers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/dsound/dsound.h"

namespace testdsound {

constexpr DWORD kAllControls = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// A PCM format record as a WAV file would carry it.
WAVEFORMATEX PcmFormat(int channels, int bitsPerSample, DWORD framesPerSecond);

// 16-bit samples as the bytes a buffer holds.
std::vector<std::uint8_t> Bytes16(const std::vector<std::int16_t>& samples);
// `frames` frames all of one 16-bit value per channel.
std::vector<std::int16_t> Constant16(std::int16_t value, int frames, int channels = 1);

// A buffer of this format made on `device` and holding `bytes`; fails the test when it cannot be made.
IDirectSoundBuffer* MakeFilledBuffer(IDirectSound* device, const WAVEFORMATEX& format,
                                     const std::vector<std::uint8_t>& bytes, DWORD flags = kAllControls);
// Whether the buffer's status says it plays.
bool IsPlaying(IDirectSoundBuffer* buffer);

// One output frame of the headless host.
struct StereoFrame {
  int left;
  int right;
};

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A buffer of this format holding `bytes`; fails the test when it cannot be made.
  IDirectSoundBuffer* MakeBuffer(const WAVEFORMATEX& format, const std::vector<std::uint8_t>& bytes,
                                 DWORD flags = kAllControls);
  // Advances the clock by `ms` and returns the frames the output played meanwhile.
  std::vector<StereoFrame> Advance(std::uint64_t ms);

  IDirectSound* device = nullptr;
  std::uint64_t nowMs = 0;
};

// How many frames carry sound in either channel.
int AudibleFrames(const std::vector<StereoFrame>& frames);

}  // namespace testdsound
