// The sound tests' clean table and output measures.
#include "tests/sound/sound_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "platform/testing/hooks.h"
#include "sound/sound_buffers.h"

namespace testsound {

void ResetSound() {
  // The table's objects go before the platform's reset frees whatever is left of them.
  ShutdownDirectSound();
  SoundCount = 0;
  testhooks::ResetPlatform();
  testhooks::SetClock(0);
}

void SoundTest::SetUp() {
  ResetSound();
  ASSERT_TRUE(InitDirectSound(nullptr));
}

void SoundTest::TearDown() {
  ShutdownDirectSound();
  SoundCount = 0;
  testhooks::ResetPlatform();
}

std::vector<std::int16_t> SoundTest::Advance(std::uint64_t ms) {
  nowMs += ms;
  testhooks::SetClock(nowMs);
  return testhooks::TakeSoundOutput();
}

int AudibleSpan(const std::vector<std::int16_t>& stereo) {
  int first = -1;
  int last = -1;
  for (std::size_t i = 0; i < stereo.size(); ++i) {
    if (stereo[i] == 0) continue;
    const int frame = static_cast<int>(i / 2);
    if (first < 0) first = frame;
    last = frame;
  }
  return first < 0 ? 0 : last - first + 1;
}

int Peak(const std::vector<std::int16_t>& stereo, int channel) {
  int peak = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
    peak = std::max(peak, std::abs(static_cast<int>(stereo[i])));
  return peak;
}

}  // namespace testsound
