// Every failure of starting sound and of loading a sound, through the whole program: the abort box naming the
// step, the program's end, and everything released.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "platform/testing/hooks.h"
#include "sound/sound_buffers.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/test_game.h"

namespace {

// Set to make the next allocation that may fail without throwing fail; the loader's Wave is made that way.
bool gFailNextNothrowNew = false;

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gFailNextNothrowNew) {
    gFailNextNothrowNew = false;
    return nullptr;
  }
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

namespace fs = std::filesystem;

class SoundFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsound::ResetSound();
    testgame::Reset();
    dir_ = fs::temp_directory_path() / ("vantel-sound-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    testgame::Reset();
    fs::remove_all(dir_);
    testsound::ResetSound();
    gFailNextNothrowNew = false;
  }

  // A copy of the tone fixture with a patch written at `offset` (or cut to `length` bytes when set).
  std::string Patched(const char* name, std::size_t offset, std::vector<std::uint8_t> patch,
                      std::size_t length = 0) const {
    std::ifstream in(testsound::kTone, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<long>(offset));
    if (length > 0) bytes.resize(length);
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  void ExpectOneBoxThenEverythingReleased(const std::string& step) {
    const auto& shown = testhooks::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Vantel");
    EXPECT_EQ(shown[0].text, testgame::kAbortText + step);
    EXPECT_EQ(pDirectSound, nullptr);
    EXPECT_EQ(pWave, nullptr);
    for (IDirectSoundBuffer* buffer : SoundBuffer) ASSERT_EQ(buffer, nullptr);
    const testhooks::FileObjectCounts live = testhooks::LiveFileObjects();
    EXPECT_EQ(live.files + live.mappings + live.views, 0);
    EXPECT_FALSE(IsWindow(hMainWnd));
  }

 private:
  fs::path dir_;
};

// A file make_coded_fixtures.sh wrote at test time.
std::string Coded(const std::string& name) {
  const char* dir = std::getenv("VANTEL_SOUND_FIXTURES");
  return (fs::path(dir != nullptr ? dir : "") / name).string();
}

struct LoadFailure {
  const char* step;
  // Arranges the failure and returns the path to load.
  std::function<std::string()> arrange;
};

TEST_F(SoundFailureTest, EachFailedLoadEndsTheProgramWithTheBoxNamingItsStep) {
  const std::vector<LoadFailure> cases = {
      {"pWave",
       [] {
         gFailNextNothrowNew = true;
         return testsound::kTone;
       }},
      {"pWave-Open sounds", [] { return std::string("data\\no-such-sound.wav"); }},
      {"pWave-Open sounds", [this] { return Patched("short.wav", 0, {}, 43); }},
      // A format the buffers cannot play is refused by the reader already.
      {"pWave-Open sounds",
       [this] {
         return Patched("float.wav", 20, {3, 0});
       }},
      // Compressed files the buffers cannot hold, and a file no reader takes.
      {"pWave-Open sounds", [] { return Coded("three-channels.flac"); }},
      {"pWave-Open sounds", [] { return Coded("huge-claim.flac"); }},
      {"pWave-Open sounds",
       [this] {
         return Patched("not-riff.wav", 0, {'R', 'I', 'F', 'X'});
       }},
      // A file that opens can still make the device refuse the buffer: no samples.
      {"CreateSoundBuffer",
       [this] {
         return Patched("empty-data.wav", 40, {0, 0, 0, 0});
       }},
      {"SoundBuffer[n]->Lock",
       [] {
         testhooks::FailCall(testhooks::Fault::SoundBufferLock, static_cast<std::int64_t>(DSERR_INVALIDPARAM));
         return testsound::kTone;
       }},
  };
  for (const LoadFailure& c : cases) {
    SCOPED_TRACE(c.step);
    SetUp();
    int firstSlot = -2;
    int failedSlot = -2;
    testgame::onInitColors = [&] {
      firstSlot = AddSound(testsound::kOdd8.c_str());
      const std::string path = c.arrange();
      failedSlot = AddSound(path.c_str());
    };
    EXPECT_EQ(testgame::RunWinMain(), 1);
    EXPECT_EQ(firstSlot, 0);
    EXPECT_EQ(failedSlot, -1);
    EXPECT_EQ(SoundCount, 1);
    EXPECT_EQ(testgame::drawFrameCalls, 0);
    ExpectOneBoxThenEverythingReleased(c.step);
    TearDown();
  }
}

TEST_F(SoundFailureTest, EachFailureToStartSoundEndsTheProgramBeforeTheGameStarts) {
  for (const testhooks::Fault call :
       {testhooks::Fault::DirectSoundCreate, testhooks::Fault::DirectSoundSetCooperativeLevel}) {
    SCOPED_TRACE(call);
    SetUp();
    testhooks::FailCall(call, static_cast<std::int64_t>(DSERR_NODRIVER));
    EXPECT_EQ(testgame::RunWinMain(), 1);
    EXPECT_EQ(testgame::initColorsCalls, 0);
    ExpectOneBoxThenEverythingReleased("InitDirectSound");
    TearDown();
  }
}

}  // namespace
