// Sound buffers as the device checks them: descriptions, locked regions and the playback controls.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/platform/dsound/dsound_fixture.h"

namespace {

using testdsound::AudibleFrames;
using testdsound::Bytes16;
using testdsound::Constant16;
using testdsound::kAllControls;
using testdsound::PcmFormat;

class BufferTest : public testdsound::DeviceTest {};

struct DescriptionCase {
  const char* name;
  DWORD size;
  WAVEFORMATEX format;
  DWORD bytes;
  HRESULT expected;
};

TEST_F(BufferTest, CreateChecksTheDescriptionAsTheDeviceDoes) {
  WAVEFORMATEX wrongAlign = PcmFormat(2, 16, 22050);
  wrongAlign.nBlockAlign = 2;
  WAVEFORMATEX notPcm = PcmFormat(1, 16, 22050);
  notPcm.wFormatTag = 3;
  const DescriptionCase cases[] = {
      {"full record", DSBUFFERDESC_SIZE, PcmFormat(2, 16, 44100), 4, DS_OK},
      {"older record", DSBUFFERDESC1_SIZE, PcmFormat(1, 8, 11025), 1000, DS_OK},
      {"unknown record size", 40, PcmFormat(1, 8, 11025), 1000, DSERR_INVALIDPARAM},
      {"zero record size", 0, PcmFormat(1, 8, 11025), 1000, DSERR_INVALIDPARAM},
      {"three bytes", DSBUFFERDESC_SIZE, PcmFormat(1, 8, 11025), 3, DSERR_INVALIDPARAM},
      {"largest size", DSBUFFERDESC_SIZE, PcmFormat(1, 16, 11025), DSBSIZE_MAX, DS_OK},
      {"past the largest size", DSBUFFERDESC_SIZE, PcmFormat(1, 8, 11025), DSBSIZE_MAX + 1, DSERR_INVALIDPARAM},
      {"not PCM", DSBUFFERDESC_SIZE, notPcm, 1000, DSERR_BADFORMAT},
      {"three channels", DSBUFFERDESC_SIZE, PcmFormat(3, 16, 22050), 1200, DSERR_BADFORMAT},
      {"no channels", DSBUFFERDESC_SIZE, PcmFormat(0, 16, 22050), 1200, DSERR_BADFORMAT},
      {"24-bit samples", DSBUFFERDESC_SIZE, PcmFormat(1, 24, 22050), 1200, DSERR_BADFORMAT},
      {"block align not channels x bytes", DSBUFFERDESC_SIZE, wrongAlign, 1200, DSERR_BADFORMAT},
      {"slowest rate", DSBUFFERDESC_SIZE, PcmFormat(1, 16, 100), 1200, DS_OK},
      {"below the slowest rate", DSBUFFERDESC_SIZE, PcmFormat(1, 16, 99), 1200, DSERR_BADFORMAT},
      {"fastest rate", DSBUFFERDESC_SIZE, PcmFormat(1, 16, 200000), 1200, DS_OK},
      {"above the fastest rate", DSBUFFERDESC_SIZE, PcmFormat(1, 16, 200001), 1200, DSERR_BADFORMAT},
  };
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DSBUFFERDESC desc = {.dwSize = c.size,
                               .dwFlags = kAllControls,
                               .dwBufferBytes = c.bytes,
                               .dwReserved = 0,
                               .lpwfxFormat = &c.format,
                               .guid3DAlgorithm = {}};
    // Not null beforehand: a failed create must leave null behind.
    IDirectSoundBuffer* buffer = reinterpret_cast<IDirectSoundBuffer*>(std::uintptr_t{0x10});
    EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), c.expected);
    EXPECT_EQ(buffer != nullptr, c.expected == DS_OK);
    if (buffer != nullptr) buffer->Release();
  }
}

TEST_F(BufferTest, CreateRefusesMissingRecords) {
  DSBUFFERDESC desc = {.dwSize = DSBUFFERDESC_SIZE,
                       .dwFlags = kAllControls,
                       .dwBufferBytes = 100,
                       .dwReserved = 0,
                       .lpwfxFormat = nullptr,
                       .guid3DAlgorithm = {}};
  IDirectSoundBuffer* buffer = nullptr;
  EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_INVALIDPARAM);
  EXPECT_EQ(device->CreateSoundBuffer(nullptr, &buffer, nullptr), DSERR_INVALIDPARAM);
  const WAVEFORMATEX format = PcmFormat(1, 16, 48000);
  desc.lpwfxFormat = &format;
  EXPECT_EQ(device->CreateSoundBuffer(&desc, nullptr, nullptr), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer, nullptr);
}

TEST_F(BufferTest, TheBufferKeepsItsOwnCopyOfTheFormat) {
  auto format = std::make_unique<WAVEFORMATEX>(PcmFormat(1, 16, 48000));
  IDirectSoundBuffer* buffer = MakeBuffer(*format, Bytes16(Constant16(500, 480)));
  ASSERT_NE(buffer, nullptr);
  format.reset();
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(AudibleFrames(Advance(10)), 480);
}

struct FirstLockCase {
  const char* name;
  DWORD offset;  // the first lock's; no lock at all when bytes is 0
  DWORD bytes;
};

// Whatever the first lock does not hand out plays as silence, and what it hands out plays as written.
TEST_F(BufferTest, ANewBufferIsSilentWhereverItWasNotWritten) {
  const FirstLockCase cases[] = {
      {"played before any lock", 0, 0},
      {"first lock inside", 1000, 500},
      {"first lock wrapping past the end", 4000, 1300},
      {"first lock of the whole buffer", 0, 4800},
  };
  for (int bits : {8, 16}) {
    for (const FirstLockCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(bits) + "-bit");
      const WAVEFORMATEX format = PcmFormat(1, bits, 48000);
      const DSBUFFERDESC desc = {.dwSize = DSBUFFERDESC_SIZE,
                                 .dwFlags = kAllControls,
                                 .dwBufferBytes = 4800,
                                 .dwReserved = 0,
                                 .lpwfxFormat = &format,
                                 .guid3DAlgorithm = {}};
      IDirectSoundBuffer* buffer = nullptr;
      ASSERT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
      if (c.bytes > 0) {
        LPVOID first = nullptr;
        LPVOID second = nullptr;
        DWORD firstBytes = 0;
        DWORD secondBytes = 0;
        ASSERT_EQ(buffer->Lock(c.offset, c.bytes, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
        std::memset(first, 0x30, firstBytes);
        if (second != nullptr) std::memset(second, 0x30, secondBytes);
        buffer->Unlock(first, firstBytes, second, secondBytes);
      }
      buffer->Play(0, 0, 0);
      EXPECT_EQ(AudibleFrames(Advance(100)), static_cast<int>(c.bytes) / (bits / 8));
      buffer->Release();
    }
  }
}

struct LockCase {
  const char* name;
  DWORD offset;
  DWORD bytes;
  bool askSecond;
  HRESULT expected;
  DWORD firstOffset;
  DWORD firstBytes;
  DWORD secondBytes;
};

TEST_F(BufferTest, LockGivesTheRegionsOfACircularBuffer) {
  const LockCase cases[] = {
      {"whole buffer", 0, 100, true, DS_OK, 0, 100, 0},
      {"whole buffer without a second region", 0, 100, false, DS_OK, 0, 100, 0},
      {"inside", 10, 20, true, DS_OK, 10, 20, 0},
      {"up to the end", 60, 40, true, DS_OK, 60, 40, 0},
      {"wrapping past the end", 60, 80, true, DS_OK, 60, 40, 40},
      {"wrapping with no second region asked", 60, 80, false, DSERR_INVALIDPARAM, 0, 0, 0},
      {"offset at the end", 100, 1, true, DSERR_INVALIDPARAM, 0, 0, 0},
      {"no bytes", 0, 0, true, DSERR_INVALIDPARAM, 0, 0, 0},
      {"more than the buffer", 0, 101, true, DSERR_INVALIDPARAM, 0, 0, 0},
  };
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 8, 8000), std::vector<std::uint8_t>(100, 0x80));
  ASSERT_NE(buffer, nullptr);
  LPVOID start = nullptr;
  DWORD all = 0;
  ASSERT_EQ(buffer->Lock(0, 100, &start, &all, nullptr, nullptr, 0), DS_OK);
  buffer->Unlock(start, all, nullptr, 0);
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    LPVOID first = nullptr;
    LPVOID second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    const HRESULT result = c.askSecond ? buffer->Lock(c.offset, c.bytes, &first, &firstBytes, &second, &secondBytes, 0)
                                       : buffer->Lock(c.offset, c.bytes, &first, &firstBytes, nullptr, nullptr, 0);
    EXPECT_EQ(result, c.expected);
    if (result != DS_OK) continue;
    EXPECT_EQ(static_cast<std::uint8_t*>(first), static_cast<std::uint8_t*>(start) + c.firstOffset);
    EXPECT_EQ(firstBytes, c.firstBytes);
    EXPECT_EQ(second, c.secondBytes > 0 ? start : nullptr);
    EXPECT_EQ(secondBytes, c.secondBytes);
    EXPECT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), DS_OK);
  }
  buffer->Release();
}

TEST_F(BufferTest, ControlsOutOfRangeAreRefusedAndChangeNothing) {
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 48000), Bytes16(Constant16(10000, 480)));
  ASSERT_NE(buffer, nullptr);
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(buffer->SetPan(DSBPAN_LEFT - 1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetPan(DSBPAN_RIGHT + 1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetVolume(DSBVOLUME_MAX + 1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetVolume(DSBVOLUME_MIN - 1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetFrequency(DSBFREQUENCY_MIN - 1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetFrequency(DSBFREQUENCY_MAX + 1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetCurrentPosition(960), DSERR_INVALIDPARAM);
  const std::vector<testdsound::StereoFrame> frames = Advance(10);
  ASSERT_EQ(frames.size(), 480u);
  for (const auto& frame : frames) {
    ASSERT_EQ(frame.left, 10000);
    ASSERT_EQ(frame.right, 10000);
  }
  buffer->Release();
}

TEST_F(BufferTest, AControlTheBufferWasMadeWithoutIsUnavailable) {
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 48000), Bytes16(Constant16(10000, 480)), DSBCAPS_STATIC);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->SetPan(0), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->SetVolume(0), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->SetFrequency(0), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
  buffer->Release();
}

}  // namespace
