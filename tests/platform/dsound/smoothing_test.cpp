// Stops and gain changes as a listener hears them: no step larger than the sound's own, no clicks from a fade
// made of small jumps, and the buffer's state exactly as before while a stop's tail fades.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/dsound/mixer.h"
#include "tests/platform/dsound/dsound_fixture.h"
#include "tests/support/spectrum.h"
#include "tests/support/vector_levels.h"

namespace {

using testdsound::Bytes16;
using testdsound::PcmFormat;
using testdsound::StereoFrame;

constexpr double kPeak = 16210;

// A second of a 1 kHz sine at the output's rate.
std::vector<std::int16_t> Sine() {
  std::vector<std::int16_t> sine;
  for (int i = 0; i < 48000; ++i)
    sine.push_back(static_cast<std::int16_t>(std::lround(kPeak * std::sin(2 * M_PI * 1000 * i / 48000.0))));
  return sine;
}

int LargestStep(const std::vector<StereoFrame>& frames) {
  int largest = 0;
  for (std::size_t i = 1; i < frames.size(); ++i)
    largest = std::max(largest, std::abs(frames[i].left - frames[i - 1].left));
  return largest;
}

class SmoothingTest : public testsupport::AtLevel<testdsound::DeviceTest> {};

VANTEL_AT_EVERY_LEVEL(SmoothingTest);

struct JumpCase {
  const char* name;
  // What happens to the tone at its peak.
  void (*jump)(IDirectSoundBuffer* buffer);
};

TEST_P(SmoothingTest, AStopOrAVolumeJumpStepsNoMoreThanTheToneItself) {
  const JumpCase cases[] = {
      {"Stop", [](IDirectSoundBuffer* buffer) { buffer->Stop(); }},
      {"SetVolume to -2000", [](IDirectSoundBuffer* buffer) { buffer->SetVolume(-2000); }},
      {"SetPan fully right", [](IDirectSoundBuffer* buffer) { buffer->SetPan(DSBPAN_RIGHT); }},
  };
  const std::vector<std::int16_t> sine = Sine();
  const int ownStep = static_cast<int>(std::ceil(kPeak * 2 * M_PI * 1000 / 48000));
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 48000), Bytes16(sine));
    ASSERT_NE(buffer, nullptr);
    // From a quarter period and a frame on, 12 ms of whole periods end at the peak.
    buffer->SetCurrentPosition(2 * 13);
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    std::vector<StereoFrame> frames = Advance(1);
    const std::vector<StereoFrame> before = Advance(11);
    frames.insert(frames.end(), before.begin(), before.end());
    ASSERT_GT(std::abs(frames.back().left), kPeak * 0.99);
    c.jump(buffer);
    const std::vector<StereoFrame> after = Advance(20);
    frames.insert(frames.end(), after.begin(), after.end());
    EXPECT_LE(LargestStep(frames), ownStep);
    buffer->Release();
  }
}

// While the stop's tail fades, the buffer is stopped where it stopped; a play then starts from the beginning
// with the tail under it.
TEST_P(SmoothingTest, AStopsTailLeavesTheBufferStoppedAndAPlayStartsCleanlyOverIt) {
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < 4800; ++i) ramp.push_back(static_cast<std::int16_t>(i + 1));
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 48000), Bytes16(ramp));
  ASSERT_NE(buffer, nullptr);
  buffer->Play(0, 0, 0);
  Advance(10);
  ASSERT_EQ(buffer->Stop(), DS_OK);
  DWORD status = 1;
  DWORD play = 0;
  buffer->GetStatus(&status);
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(play, 2u * 480u);
  ASSERT_EQ(buffer->SetCurrentPosition(0), DS_OK);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  const std::vector<StereoFrame> frames = Advance(5);
  ASSERT_EQ(frames.size(), 240u);
  // The tail went on from frame 480 (481 and up), its gain falling by 1/128 a frame.
  for (int i = 0; i < dsound::kFadeFrames; ++i) {
    const int tail = (ramp[static_cast<std::size_t>(480 + i)] * (65536 * (dsound::kFadeFrames - 1 - i) >> 7)) >> 16;
    ASSERT_EQ(frames[static_cast<std::size_t>(i)].left, ramp[static_cast<std::size_t>(i)] + tail) << "frame " << i;
  }
  for (std::size_t i = dsound::kFadeFrames; i < frames.size(); ++i) ASSERT_EQ(frames[i].left, ramp[i]) << "frame " << i;
  buffer->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
  buffer->Release();
}

// A fade made of one SetVolume a frame at 60 frames a second, 1 dB at a time, through the mixer at 48 kHz.
TEST_P(SmoothingTest, AFadeOfOneDecibelStepsLeavesTheirEnergyAtMinus50DbcOrBelow) {
  const std::vector<std::int16_t> sine = Sine();
  dsound::Voice voice;
  voice.samples = reinterpret_cast<const std::uint8_t*>(sine.data());
  voice.frames = static_cast<std::uint32_t>(sine.size());
  voice.step = dsound::StepOf(48000, 48000);
  voice.looping = true;
  auto mixer = std::make_unique<dsound::Mixer>();
  mixer->Start(voice);
  constexpr int kFrames = 32768;
  std::vector<std::int16_t> out(2 * kFrames);
  int done = 0;
  for (LONG volume = 0; done < kFrames; volume -= 100) {
    mixer->SetGains(voice, dsound::GainsOf(volume, 0));
    const int frames = std::min(800, kFrames - done);
    mixer->Mix(out.data() + 2 * done, frames);
    done += frames;
  }
  std::vector<double> left(kFrames);
  for (int i = 0; i < kFrames; ++i) left[static_cast<std::size_t>(i)] = out[2 * static_cast<std::size_t>(i)];
  EXPECT_LE(testsupport::PowerAwayFromToneDbc(left, 48000, 1000, 200, 8000), -50);
}

}  // namespace
