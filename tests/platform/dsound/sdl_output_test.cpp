// The SDL host's sound output on a machine with none (SDL_AUDIODRIVER names no driver): sounds still play, and
// end, in real time, and standard error says so once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/dsound/dsound.h"
#include "platform/host/host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kBytes = 2 * 4800;  // 100 ms of 16-bit mono at 48000 a second

IDirectSoundBuffer* MakeTenthOfASecond(IDirectSound* device) {
  const WAVEFORMATEX format = {.wFormatTag = WAVE_FORMAT_PCM,
                               .nChannels = 1,
                               .nSamplesPerSec = 48000,
                               .nAvgBytesPerSec = 96000,
                               .nBlockAlign = 2,
                               .wBitsPerSample = 16,
                               .cbSize = 0};
  const DSBUFFERDESC desc = {.dwSize = DSBUFFERDESC_SIZE,
                             .dwFlags = DSBCAPS_STATIC,
                             .dwBufferBytes = kBytes,
                             .dwReserved = 0,
                             .lpwfxFormat = &format,
                             .guid3DAlgorithm = {}};
  IDirectSoundBuffer* buffer = nullptr;
  EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
  return buffer;
}

bool Playing(IDirectSoundBuffer* buffer) {
  DWORD status = 0;
  buffer->GetStatus(&status);
  return (status & DSBSTATUS_PLAYING) != 0;
}

// How long the buffer plays from now, polled every millisecond for at most five seconds.
Clock::duration PlayTime(IDirectSoundBuffer* buffer) {
  const Clock::time_point start = Clock::now();
  buffer->Play(0, 0, 0);
  while (Playing(buffer) && Clock::now() - start < std::chrono::seconds(5))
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

}  // namespace
