// The SDL host's sound output on a machine with none (SDL_AUDIODRIVER names no driver): sounds still play, and
// end, in real time, and standard error says so once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/dsound/dsound.h"
#include "platform/host/host.h"
#include "tests/platform/dsound/dsound_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kBytes = 2 * 4800;  // 100 ms of 16-bit mono at 48000 a second

IDirectSoundBuffer* MakeTenthOfASecond(IDirectSound* device) {
  return testdsound::MakeFilledBuffer(device, testdsound::PcmFormat(1, 16, 48000), std::vector<std::uint8_t>(kBytes),
                                      DSBCAPS_STATIC);
}

// How long the buffer plays from now, polled every millisecond for at most five seconds.
Clock::duration PlayTime(IDirectSoundBuffer* buffer) {
  const Clock::time_point start = Clock::now();
  buffer->Play(0, 0, 0);
  while (testdsound::IsPlaying(buffer) && Clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return Clock::now() - start;
}

TEST(SilentOutputTest, WithoutSoundOutputSoundsPlayInRealTimeAndStandardErrorSaysSoOnce) {
  setenv("VANTEL_HOST", "sdl", 1);
  host::StopHost();
  ASSERT_TRUE(host::StartHost());
  testing::internal::CaptureStderr();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    IDirectSound* device = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    IDirectSoundBuffer* buffer = MakeTenthOfASecond(device);
    ASSERT_NE(buffer, nullptr);
    const auto played = PlayTime(buffer);
    EXPECT_GE(played, std::chrono::milliseconds(95));
    EXPECT_LT(played, std::chrono::seconds(5)) << "the sound never ended";
    device->Release();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = "vantel: no sound output";
  const auto first = said.find(line);
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find(line, first + 1), std::string::npos) << said;
  host::StopHost();
}

// Frames played by the time of the read, from how far the buffer's play position has moved.
std::uint64_t FramesPlayed(IDirectSoundBuffer* buffer) {
  DWORD play = 0;
  EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
  return play / 2;
}

std::uint64_t FramesIn(Clock::duration time) {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(time).count()) * 48 / 1000;
}

// Nothing reads the buffer while it plays, so the output's thread may rest throughout: what the game reads
// afterwards is still exact to the millisecond, and the sound has ended by its end. Twice, the second time after
// the output has rested with nothing playing.
TEST(SilentOutputTest, ASoundReadOnlyNowAndThenIsWhereTheClockSaysAndEndsOnTime) {
  setenv("VANTEL_HOST", "sdl", 1);
  host::StopHost();
  ASSERT_TRUE(host::StartHost());
  IDirectSound* device = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
  IDirectSoundBuffer* buffer = MakeTenthOfASecond(device);
  ASSERT_NE(buffer, nullptr);
  constexpr std::uint64_t kSlackFrames = 48;  // one millisecond
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const Clock::time_point beforePlay = Clock::now();
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    const Clock::time_point afterPlay = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const Clock::time_point beforeRead = Clock::now();
    const std::uint64_t played = FramesPlayed(buffer);
    const Clock::time_point afterRead = Clock::now();
    if (afterRead - beforePlay < std::chrono::milliseconds(95)) {
      EXPECT_GE(played + kSlackFrames, FramesIn(beforeRead - afterPlay));
      EXPECT_LE(played, FramesIn(afterRead - beforePlay) + kSlackFrames);
    }
    std::this_thread::sleep_until(beforePlay + std::chrono::milliseconds(103));
    EXPECT_FALSE(testdsound::IsPlaying(buffer)) << "still playing past its end";
    EXPECT_EQ(FramesPlayed(buffer), 0u) << "an ended sound's position is its start";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  device->Release();
  host::StopHost();
}

}  // namespace
