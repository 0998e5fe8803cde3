// The sound table: which slot each load fills, what the slot operations do with empty and out-of-range slots,
// and how played sounds come out of the headless output.
#include "sound/sound_buffers.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/dsound/mixer.h"
#include "platform/testing/hooks.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/vector_levels.h"

namespace {

using testsound::AudibleSpan;
using testsound::kMono8;
using testsound::kOdd8;
using testsound::kStereo16;
using testsound::kTone;
using testsound::Peak;

class SoundSlotsTest : public testsound::SoundTest {};

TEST_F(SoundSlotsTest, AddSoundFillsSlotsInOrderUntilTheFourHundredFirst) {
  for (int i = 0; i < SoundSlotCount; ++i) ASSERT_EQ(AddSound(kOdd8.c_str()), i);
  EXPECT_EQ(SoundCount, 400);
  for (IDirectSoundBuffer* buffer : SoundBuffer) ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(AddSound(kOdd8.c_str()), -1);
  EXPECT_EQ(SoundCount, 400);
  EXPECT_TRUE(testhooks::MessageBoxesShown().empty());
  // Only the last load's reader exists, holding its file's view.
  EXPECT_EQ(testhooks::LiveFileObjects().views, 1);
}

TEST_F(SoundSlotsTest, AFailedAddSoundUsesUpNoSlot) {
  ASSERT_EQ(AddSound(kOdd8.c_str()), 0);
  ShutdownDirectSound();
  EXPECT_EQ(AddSound(kOdd8.c_str()), -1);
  EXPECT_EQ(SoundCount, 1);
  EXPECT_TRUE(testhooks::MessageBoxesShown().empty());
  ASSERT_TRUE(InitDirectSound(nullptr));
  EXPECT_EQ(AddSound(kOdd8.c_str()), 1);
}

TEST_F(SoundSlotsTest, LoadSoundRefusesSilentlyWithoutASlotOrADevice) {
  for (int index : {-1, 400}) {
    int slot = index;
    EXPECT_FALSE(LoadSound(&slot, kOdd8.c_str()));
    EXPECT_EQ(slot, index);
  }
  ShutdownDirectSound();
  int slot = 0;
  EXPECT_FALSE(LoadSound(&slot, kOdd8.c_str()));
  EXPECT_EQ(SoundBuffer[0], nullptr);
  EXPECT_EQ(pWave, nullptr);
  EXPECT_TRUE(testhooks::MessageBoxesShown().empty());
}

TEST_F(SoundSlotsTest, AChosenSlotLeavesSoundCountAndALaterAddSoundReplacesIt) {
  int slot = 5;
  ASSERT_TRUE(LoadSound(&slot, kMono8.c_str()));
  EXPECT_EQ(slot, 5);
  EXPECT_EQ(SoundCount, 0);
  // 220 frames at 11025 a second last 958 output frames.
  PlaySoundOnce(0, 0, 5);
  EXPECT_NEAR(AudibleSpan(Advance(100)), 958, 2);
  for (int i = 0; i <= 5; ++i) ASSERT_EQ(AddSound(kStereo16.c_str()), i);
  // 441 frames at 44100 a second: 480.
  PlaySoundOnce(0, 0, 5);
  EXPECT_NEAR(AudibleSpan(Advance(100)), 480, 2);
}

TEST_F(SoundSlotsTest, LoadingIntoAFullSlotReplacesItsSound) {
  int slot = 3;
  ASSERT_TRUE(LoadSound(&slot, kMono8.c_str()));
  ASSERT_TRUE(LoadSound(&slot, kStereo16.c_str()));
  PlaySoundOnce(0, 0, 3);
  EXPECT_NEAR(AudibleSpan(Advance(100)), 480, 2);
  EXPECT_EQ(testhooks::LiveFileObjects().views, 1);
  ShutdownDirectSound();
  EXPECT_EQ(pWave, nullptr);
  EXPECT_EQ(SoundBuffer[3], nullptr);
  EXPECT_EQ(testhooks::LiveFileObjects().views, 0);
  ShutdownDirectSound();
}

TEST_F(SoundSlotsTest, SlotOperationsOnEmptyOrOutOfRangeSlotsDoNothing) {
  ASSERT_EQ(AddSound(kTone.c_str()), 0);
  PlaySoundEx(0, 0, DSBPLAY_LOOPING, 0);
  const std::vector<std::function<void(int)>> operations = {
      [](int slot) { StopSound(slot); },
      [](int slot) { SetSoundFrequency(slot, 88200); },
      [](int slot) { PlaySoundOnce(0, 0, slot); },
      [](int slot) { PlaySoundEx(DSBPAN_LEFT, 0, DSBPLAY_LOOPING, slot); },
  };
  for (int slot : {-1, 1, 399, 400}) {
    SCOPED_TRACE(slot);
    for (const auto& operation : operations) operation(slot);
    EXPECT_FALSE(IsSoundPlaying(slot));
  }
  EXPECT_TRUE(IsSoundPlaying(0));
  const std::vector<std::int16_t> played = Advance(100);
  EXPECT_NEAR(AudibleSpan(played), 4800, 2);
  EXPECT_EQ(Peak(played, 0), Peak(played, 1)) << "the sound in slot 0 was panned";
}

// Played sounds come out alike at each vector level.
class SoundPlaybackTest : public testsupport::AtLevel<testsound::SoundTest> {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_EQ(AddSound(kTone.c_str()), 0);
  }
};

VANTEL_AT_EVERY_LEVEL(SoundPlaybackTest);

TEST_P(SoundPlaybackTest, PlaySoundOncePlaysTheWholeSoundWithItsPanAndVolume) {
  PlaySoundOnce(DSBPAN_LEFT, 0, 0);
  EXPECT_TRUE(IsSoundPlaying(0));
  const std::vector<std::int16_t> full = Advance(600);
  EXPECT_NEAR(AudibleSpan(full), 24000, 2);
  EXPECT_NEAR(Peak(full, 0), 16384, 80);
  EXPECT_EQ(Peak(full, 1), 0);
  EXPECT_FALSE(IsSoundPlaying(0));
  PlaySoundOnce(0, -2000, 0);
  const std::vector<std::int16_t> quiet = Advance(600);
  EXPECT_NEAR(Peak(quiet, 0), 1638, 10);
  EXPECT_NEAR(Peak(quiet, 1), 1638, 10);
}

TEST_P(SoundPlaybackTest, ALoopingSoundRepeatsUntilStopSound) {
  PlaySoundEx(0, 0, DSBPLAY_LOOPING, 0);
  const std::vector<std::int16_t> looped = Advance(1200);
  EXPECT_NEAR(AudibleSpan(looped), 57600, 2);
  EXPECT_TRUE(IsSoundPlaying(0));
  StopSound(0);
  EXPECT_FALSE(IsSoundPlaying(0));
  // Only the stop's fade follows it.
  EXPECT_LE(AudibleSpan(Advance(200)), dsound::kFadeFrames);
  EXPECT_EQ(AudibleSpan(Advance(200)), 0);
}

TEST_P(SoundPlaybackTest, PlayingAPlayingSoundStartsItAgain) {
  PlaySoundOnce(0, 0, 0);
  Advance(300);
  PlaySoundOnce(0, 0, 0);
  // Restarted at 300 ms, the half-second sound ends at 800 ms, not at 500.
  EXPECT_NEAR(AudibleSpan(Advance(700)), 24000, 2);
  EXPECT_FALSE(IsSoundPlaying(0));
}

TEST_P(SoundPlaybackTest, DoublingTheFrequencyHalvesTheDuration) {
  SetSoundFrequency(0, 88200);
  PlaySoundOnce(0, 0, 0);
  EXPECT_NEAR(AudibleSpan(Advance(600)), 12000, 2);
}

}  // namespace
