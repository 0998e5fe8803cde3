// The device object: one at a time on the default output, its failures, and the output's clock.
#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/hooks.h"
#include "tests/platform/dsound/dsound_fixture.h"

namespace {

using testdsound::Bytes16;
using testdsound::Constant16;
using testdsound::PcmFormat;

class DeviceTest : public testdsound::DeviceTest {};

TEST_F(DeviceTest, OnlyTheDefaultDeviceExistsAndOnlyOnceAtATime) {
  IDirectSound* second = nullptr;
  EXPECT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DSERR_ALLOCATED);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(DirectSoundCreate(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
  device->Release();
  device = nullptr;
  const GUID other = {.Data1 = 1, .Data2 = 2, .Data3 = 3, .Data4 = {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(DirectSoundCreate(&other, &second, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(second, nullptr);
  ASSERT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DS_OK);
  EXPECT_EQ(second->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
  second->Release();
}

TEST_F(DeviceTest, ReferencesKeepTheObjectsAlive) {
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 48000), Bytes16(Constant16(100, 480)));
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->AddRef(), 2u);
  EXPECT_EQ(buffer->Release(), 1u);
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(testdsound::AudibleFrames(Advance(10)), 480);
  EXPECT_EQ(device->AddRef(), 2u);
  EXPECT_EQ(device->Release(), 1u);
  // The last release of the device frees the buffer still alive with it (the leak check sees to that).
  EXPECT_EQ(testhooks::LiveDirectSoundObjects(), 2);
  EXPECT_EQ(device->Release(), 0u);
  device = nullptr;
  EXPECT_EQ(testhooks::LiveDirectSoundObjects(), 0);
}

TEST_F(DeviceTest, TheOutputPlaysExactlyAsMuchAsTheClockAdvances) {
  EXPECT_TRUE(Advance(0).empty());
  EXPECT_EQ(Advance(250).size(), 12000u);
  EXPECT_EQ(Advance(1).size(), 48u);
  EXPECT_EQ(testhooks::SoundOutputRate(), 48000);
}

struct FaultCase {
  testhooks::Fault call;
  std::function<HRESULT(IDirectSound*)> make;
};

TEST_F(DeviceTest, EachFailableCallFailsWithTheArmedResult) {
  constexpr HRESULT kArmed = DSERR_NODRIVER;
  const WAVEFORMATEX format = PcmFormat(1, 16, 48000);
  const DSBUFFERDESC desc = {.dwSize = DSBUFFERDESC_SIZE,
                             .dwFlags = testdsound::kAllControls,
                             .dwBufferBytes = 960,
                             .dwReserved = 0,
                             .lpwfxFormat = &format,
                             .guid3DAlgorithm = {}};
  const FaultCase cases[] = {
      {testhooks::Fault::DirectSoundSetCooperativeLevel, [](IDirectSound* ds) { return ds->SetCooperativeLevel(nullptr, 2); }},
      {testhooks::Fault::CreateSoundBuffer,
       [&](IDirectSound* ds) {
         IDirectSoundBuffer* buffer = nullptr;
         return ds->CreateSoundBuffer(&desc, &buffer, nullptr);
       }},
      {testhooks::Fault::SoundBufferLock,
       [&](IDirectSound* ds) {
         IDirectSoundBuffer* buffer = nullptr;
         EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
         LPVOID first = nullptr;
         DWORD bytes = 0;
         const HRESULT result = buffer->Lock(0, 960, &first, &bytes, nullptr, nullptr, 0);
         buffer->Release();
         return result;
       }},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.call);
    testhooks::FailCall(c.call, kArmed);
    EXPECT_EQ(c.make(device), kArmed);
    EXPECT_EQ(c.make(device), DS_OK) << "a fault armed once fails once";
  }
  device->Release();
  device = nullptr;
  testhooks::FailCall(testhooks::Fault::DirectSoundCreate, kArmed);
  EXPECT_EQ(DirectSoundCreate(nullptr, &device, nullptr), kArmed);
  EXPECT_EQ(device, nullptr);
}

}  // namespace
