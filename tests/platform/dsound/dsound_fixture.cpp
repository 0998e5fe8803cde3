// The DirectSound tests' device fixture and buffer makers.
#include "tests/platform/dsound/dsound_fixture.h"

#include <cstring>

#include "platform/testing/hooks.h"

namespace testdsound {

WAVEFORMATEX PcmFormat(int channels, int bitsPerSample, DWORD framesPerSecond) {
  const auto blockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
  return {.wFormatTag = WAVE_FORMAT_PCM,
          .nChannels = static_cast<WORD>(channels),
          .nSamplesPerSec = framesPerSecond,
          .nAvgBytesPerSec = framesPerSecond * blockAlign,
          .nBlockAlign = blockAlign,
          .wBitsPerSample = static_cast<WORD>(bitsPerSample),
          .cbSize = 0};
}

std::vector<std::uint8_t> Bytes16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> bytes(samples.size() * 2);
  std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}

std::vector<std::int16_t> Constant16(std::int16_t value, int frames, int channels) {
  return std::vector<std::int16_t>(static_cast<std::size_t>(frames * channels), value);
}

void DeviceTest::SetUp() {
  testhooks::ResetPlatform();
  testhooks::SetClock(nowMs);
  ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
}

void DeviceTest::TearDown() {
  if (device != nullptr) device->Release();
  testhooks::ResetPlatform();
}

IDirectSoundBuffer* MakeFilledBuffer(IDirectSound* device, const WAVEFORMATEX& format,
                                     const std::vector<std::uint8_t>& bytes, DWORD flags) {
  const DSBUFFERDESC desc = {.dwSize = DSBUFFERDESC_SIZE,
                             .dwFlags = flags,
                             .dwBufferBytes = static_cast<DWORD>(bytes.size()),
                             .dwReserved = 0,
                             .lpwfxFormat = &format,
                             .guid3DAlgorithm = {}};
  IDirectSoundBuffer* buffer = nullptr;
  EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
  if (buffer == nullptr) return nullptr;
  LPVOID first = nullptr;
  DWORD firstBytes = 0;
  EXPECT_EQ(buffer->Lock(0, desc.dwBufferBytes, &first, &firstBytes, nullptr, nullptr, 0), DS_OK);
  if (first != nullptr) std::memcpy(first, bytes.data(), firstBytes);
  buffer->Unlock(first, firstBytes, nullptr, 0);
  return buffer;
}

bool IsPlaying(IDirectSoundBuffer* buffer) {
  DWORD status = 0;
  buffer->GetStatus(&status);
  return (status & DSBSTATUS_PLAYING) != 0;
}

IDirectSoundBuffer* DeviceTest::MakeBuffer(const WAVEFORMATEX& format, const std::vector<std::uint8_t>& bytes,
                                           DWORD flags) {
  return MakeFilledBuffer(device, format, bytes, flags);
}

std::vector<StereoFrame> DeviceTest::Advance(std::uint64_t ms) {
  nowMs += ms;
  testhooks::SetClock(nowMs);
  const std::vector<std::int16_t> samples = testhooks::TakeSoundOutput();
  std::vector<StereoFrame> frames(samples.size() / 2);
  for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = {.left = samples[2 * i], .right = samples[2 * i + 1]};
  return frames;
}

int AudibleFrames(const std::vector<StereoFrame>& frames) {
  int audible = 0;
  for (const StereoFrame& frame : frames) audible += (frame.left != 0 || frame.right != 0) ? 1 : 0;
  return audible;
}

}  // namespace testdsound
