// The SDL host's sound output through SDL's disk driver as its device goes and comes back: the game's sounds
// go on in real time through the gap, and what each device wrote joins up without a lost or repeated frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/dsound/dsound.h"
#include "platform/host/host.h"
#include "platform/testing/hooks.h"
#include "tests/platform/dsound/dsound_fixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Half a second of 16-bit mono at the device's own rate, each frame holding its own number counted from 1: the
// frames a device wrote tell exactly which part of the sound it played.
constexpr int kFrames = 24000;
constexpr std::uint64_t kPeriod = 512;
constexpr std::uint64_t kSlackFrames = 48;  // one millisecond

IDirectSoundBuffer* MakeCountingSound(IDirectSound* device) {
  std::vector<std::int16_t> samples(kFrames);
  for (int frame = 0; frame < kFrames; ++frame)
    samples[static_cast<std::size_t>(frame)] = static_cast<std::int16_t>(frame + 1);
  return testdsound::MakeFilledBuffer(device, testdsound::PcmFormat(1, 16, 48000), testdsound::Bytes16(samples),
                                      DSBCAPS_STATIC);
}

std::uint64_t FramesPlayed(IDirectSoundBuffer* buffer) {
  DWORD play = 0;
  EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
  return play / 2;
}

std::uint64_t FramesIn(Clock::duration time) {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(time).count()) * 48 / 1000;
}

// The frame numbers a device wrote on the left, which must run on by one from the first to the last.
struct Stretch {
  int first = 0;
  int last = 0;
};

Stretch ReadStretch(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  Stretch stretch;
  for (std::size_t frame = 0; frame + 1 < samples.size(); frame += 2) {
    const int left = samples[frame];
    EXPECT_EQ(samples[frame + 1], left) << "the right channel at frame " << frame / 2;
    if (left == 0) continue;
    if (stretch.first == 0) {
      stretch.first = left;
    } else {
      EXPECT_EQ(left, stretch.last + 1) << path << ", frame " << frame / 2;
    }
    stretch.last = left;
  }
  return stretch;
}

fs::path TempFile(const char* name) {
  return fs::temp_directory_path() / ("vantel-device-loss-" + std::to_string(getpid()) + "-" + name + ".raw");
}

// Tells the output a device was plugged in, as SDL's own hotplug watch does.
void AnnounceAddedDevice() {
  SDL_Event added = {};
  added.type = SDL_AUDIODEVICEADDED;
  added.adevice.iscapture = 0;
  SDL_PushEvent(&added);
}

// Each line said on standard error once.
void ExpectSaidOnce(const std::string& said, const std::string& line) {
  const auto first = said.find(line);
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find(line, first + 1), std::string::npos) << said;
}

class DeviceLossTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("VANTEL_HOST", "sdl", 1);
    setenv("SDL_DISKAUDIOFILE", before_.c_str(), 1);
    host::StopHost();
    ASSERT_TRUE(host::StartHost());
    ASSERT_EQ(DirectSoundCreate(nullptr, &device_, nullptr), DS_OK);
    buffer_ = MakeCountingSound(device_);
    ASSERT_NE(buffer_, nullptr);
    // The next device opened writes to its own file.
    setenv("SDL_DISKAUDIOFILE", after_.c_str(), 1);
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    testhooks::ClearFaults();
    if (device_ != nullptr) device_->Release();
    host::StopHost();
    fs::remove(before_);
    fs::remove(after_);
  }

  // Waits for the sound to end, which must be on time, and checks that the two devices' stretches join up at
  // `rejoined`, the frame the sound had reached when the second device took over.
  void ExpectEndedOnTimeAndJoinedAt(Clock::time_point played, std::uint64_t rejoined) {
    while (testdsound::IsPlaying(buffer_) && Clock::now() - played < std::chrono::seconds(5))
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto playTime = Clock::now() - played;
    // The disk driver sleeps a whole number of milliseconds a period, so it runs a little faster than the clock.
    EXPECT_GT(playTime, std::chrono::milliseconds(440));
    EXPECT_LT(playTime, std::chrono::milliseconds(540));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    device_->Release();
    device_ = nullptr;
    host::StopHost();
    const Stretch after = ReadStretch(after_);
    EXPECT_EQ(after.last, kFrames) << "the sound's end";
    // The new device starts playing as soon as it is open, before the game reads the position.
    EXPECT_LE(static_cast<std::uint64_t>(after.first), rejoined + 1);
    EXPECT_GE(static_cast<std::uint64_t>(after.first) + kPeriod, rejoined + 1);
  }

  // The check every replacement ends with: the sound plays on from where it stands, both lines were said, and
  // the sound ends on time with the devices' stretches joined there; the frame it stood at.
  std::uint64_t ExpectReplacedWhereItStands(Clock::time_point played) {
    const std::uint64_t rejoined = FramesPlayed(buffer_);
    EXPECT_TRUE(testdsound::IsPlaying(buffer_));
    const std::string said = testing::internal::GetCapturedStderr();
    ExpectSaidOnce(said, "vantel: the sound device was removed");
    ExpectSaidOnce(said, "vantel: sound is back on the default device");
    ExpectEndedOnTimeAndJoinedAt(played, rejoined);
    return rejoined;
  }

  const fs::path before_ = TempFile("before");
  const fs::path after_ = TempFile("after");
  IDirectSound* device_ = nullptr;
  IDirectSoundBuffer* buffer_ = nullptr;
};

TEST_F(DeviceLossTest, ARemovedDeviceGoesSilentInRealTimeAndTheNextOneAddedTakesOverWhereItStands) {
  const Clock::time_point played = Clock::now();
  ASSERT_EQ(buffer_->Play(0, 0, 0), DS_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Removed, and no device to be had until one is added.
  testhooks::FailCall(platform::Fault::SoundDeviceRemoved, 0, testhooks::FailMode::Always);
  const std::uint64_t removed = FramesPlayed(buffer_);
  const Clock::time_point removedAt = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const Clock::time_point beforeRead = Clock::now();
  const std::uint64_t silent = FramesPlayed(buffer_);
  const Clock::time_point afterRead = Clock::now();
  EXPECT_TRUE(testdsound::IsPlaying(buffer_));
  EXPECT_GE(silent + kSlackFrames, removed + FramesIn(beforeRead - removedAt));
  EXPECT_LE(silent, removed + FramesIn(afterRead - removedAt) + kSlackFrames);

  testhooks::ClearFaults();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_GT(FramesPlayed(buffer_), silent) << "still silent, with no device added";
  AnnounceAddedDevice();
  ExpectReplacedWhereItStands(played);
  const Stretch before = ReadStretch(before_);
  EXPECT_EQ(before.first, 1) << "the sound's start";
  EXPECT_LE(static_cast<std::uint64_t>(before.last), removed);
  EXPECT_GE(static_cast<std::uint64_t>(before.last) + 2 * kPeriod, removed);
}

TEST_F(DeviceLossTest, WhenAnotherDeviceIsThereAtOnceItTakesOverWithNoGap) {
  const Clock::time_point played = Clock::now();
  ASSERT_EQ(buffer_->Play(0, 0, 0), DS_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  testhooks::FailCall(platform::Fault::SoundDeviceRemoved, 0, testhooks::FailMode::Once);
  const std::uint64_t rejoined = ExpectReplacedWhereItStands(played);
  const Stretch before = ReadStretch(before_);
  EXPECT_EQ(before.first, 1);
  EXPECT_GE(static_cast<std::uint64_t>(before.last) + 2 * kPeriod, rejoined);
}

}  // namespace

// A device SDL itself finds gone: the disk driver stops when its file cannot take what it writes.
TEST_F(DeviceLossTest, ADeviceThatStopsOnItsOwnIsLostAndReplacedTheSameWay) {
  device_->Release();
  device_ = nullptr;
  host::StopHost();
  setenv("SDL_DISKAUDIOFILE", "/dev/full", 1);
  ASSERT_TRUE(host::StartHost());
  ASSERT_EQ(DirectSoundCreate(nullptr, &device_, nullptr), DS_OK);
  buffer_ = MakeCountingSound(device_);
  ASSERT_NE(buffer_, nullptr);
  setenv("SDL_DISKAUDIOFILE", after_.c_str(), 1);
  const Clock::time_point played = Clock::now();
  ASSERT_EQ(buffer_->Play(0, 0, 0), DS_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ExpectReplacedWhereItStands(played);
}
