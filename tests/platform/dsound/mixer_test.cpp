// The mixer on the headless output, against numbers worked out by hand: gains, sample layouts, resampling,
// saturation, looping, ends and restarts.
#include "platform/dsound/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/platform/dsound/dsound_fixture.h"
#include "tests/support/vector_levels.h"

namespace {

using testdsound::AudibleFrames;
using testdsound::Bytes16;
using testdsound::Constant16;
using testdsound::PcmFormat;
using testdsound::StereoFrame;

// The mixer's tests run at each vector level.
class MixerTest : public testsupport::AtLevel<testdsound::DeviceTest> {
 protected:
  // A looping mono 16-bit buffer of one value at the output's own rate.
  IDirectSoundBuffer* LoopingConstant(std::int16_t value) {
    IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 48000), Bytes16(Constant16(value, 480)));
    if (buffer != nullptr) buffer->Play(0, 0, DSBPLAY_LOOPING);
    return buffer;
  }
};

VANTEL_AT_EVERY_LEVEL(MixerTest);

// Every frame equals `expected` within one step of the last bit; names the first that does not.
::testing::AssertionResult AllFramesAre(const std::vector<StereoFrame>& frames, StereoFrame expected) {
  if (frames.empty()) return ::testing::AssertionFailure() << "no frames were played";
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (std::abs(frames[i].left - expected.left) > 1 || std::abs(frames[i].right - expected.right) > 1)
      return ::testing::AssertionFailure() << "frame " << i << " is (" << frames[i].left << ", " << frames[i].right
                                           << "), expected (" << expected.left << ", " << expected.right << ")";
  return ::testing::AssertionSuccess();
}

struct GainCase {
  LONG volume;
  LONG pan;
  // A full-rate sample of 20000 times 10^(attenuation / 2000), per channel.
  StereoFrame expected;
};

TEST_P(MixerTest, VolumeAndPanFollowTheDecibelLaw) {
  const GainCase cases[] = {
      {.volume = 0, .pan = 0, .expected = {.left = 20000, .right = 20000}},
      {.volume = -600, .pan = 0, .expected = {.left = 10024, .right = 10024}},
      {.volume = -2000, .pan = 0, .expected = {.left = 2000, .right = 2000}},
      {.volume = -10000, .pan = 0, .expected = {.left = 0, .right = 0}},
      {.volume = 0, .pan = -10000, .expected = {.left = 20000, .right = 0}},
      {.volume = 0, .pan = -2173, .expected = {.left = 20000, .right = 1639}},
      {.volume = 0, .pan = 870, .expected = {.left = 7346, .right = 20000}},
      {.volume = 0, .pan = 10000, .expected = {.left = 0, .right = 20000}},
      // The pan's attenuation comes on top of the volume, and a total of -10000 or less is silence.
      {.volume = -600, .pan = 870, .expected = {.left = 3682, .right = 10024}},
      {.volume = -2000, .pan = -2173, .expected = {.left = 2000, .right = 164}},
      {.volume = -6000, .pan = -5000, .expected = {.left = 20, .right = 0}},
  };
  IDirectSoundBuffer* buffer = LoopingConstant(20000);
  ASSERT_NE(buffer, nullptr);
  for (const GainCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume << ", pan " << c.pan);
    ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(buffer->SetPan(c.pan), DS_OK);
    // The change glides in over a little over 5 ms.
    Advance(6);
    EXPECT_TRUE(AllFramesAre(Advance(10), c.expected));
  }
}

struct LayoutCase {
  const char* name;
  WAVEFORMATEX format;
  std::vector<std::uint8_t> frame;
  StereoFrame expected;
};

TEST_P(MixerTest, EverySampleLayoutReachesBothChannelsAtSixteenBits) {
  const LayoutCase cases[] = {
      {"16-bit stereo keeps its channels apart",
       PcmFormat(2, 16, 48000),
       Bytes16({10000, -10000}),
       {.left = 10000, .right = -10000}},
      {"16-bit mono goes to both channels", PcmFormat(1, 16, 48000), Bytes16({-1234}), {.left = -1234, .right = -1234}},
      {"8-bit samples are centred on 128", PcmFormat(1, 8, 48000), {192}, {.left = 16384, .right = 16384}},
      {"8-bit 0 is the most negative", PcmFormat(1, 8, 48000), {0}, {.left = -32768, .right = -32768}},
      {"8-bit 128 is silence", PcmFormat(1, 8, 48000), {128}, {.left = 0, .right = 0}},
      {"8-bit stereo", PcmFormat(2, 8, 48000), {255, 1}, {.left = 32512, .right = -32512}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 64; ++i) bytes.insert(bytes.end(), c.frame.begin(), c.frame.end());
    IDirectSoundBuffer* buffer = MakeBuffer(c.format, bytes);
    ASSERT_NE(buffer, nullptr);
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    EXPECT_TRUE(AllFramesAre(Advance(5), c.expected));
    buffer->Release();
  }
}

TEST_P(MixerTest, TheSumSaturatesInsteadOfWrapping) {
  IDirectSoundBuffer* a = LoopingConstant(30000);
  IDirectSoundBuffer* b = LoopingConstant(30000);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(AllFramesAre(Advance(5), {.left = 32767, .right = 32767}));
  a->Release();
  b->Release();
  IDirectSoundBuffer* c = LoopingConstant(-30000);
  IDirectSoundBuffer* d = LoopingConstant(-30000);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(AllFramesAre(Advance(5), {.left = -32768, .right = -32768}));
  c->Release();
  d->Release();
}

TEST_P(MixerTest, FourHundredBuffersPlayAtOnce) {
  std::vector<IDirectSoundBuffer*> buffers;
  for (int i = 0; i < 400; ++i) buffers.push_back(LoopingConstant(50));
  EXPECT_TRUE(AllFramesAre(Advance(10), {.left = 20000, .right = 20000}));
  for (IDirectSoundBuffer* buffer : buffers) buffer->Release();
  EXPECT_EQ(AudibleFrames(Advance(10)), 0);
}

// Whole positions give the sound's own frames; between them the filter follows the ramp once it no longer
// reaches back past the sound's start, where silence comes before it.
TEST_P(MixerTest, ASlowerRateKeepsItsFramesAndFillsBetweenThem) {
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < 100; ++i) ramp.push_back(static_cast<std::int16_t>(100 * i));
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 24000), Bytes16(ramp));
  ASSERT_NE(buffer, nullptr);
  buffer->Play(0, 0, 0);
  const std::vector<StereoFrame> frames = Advance(1);
  ASSERT_EQ(frames.size(), 48u);
  for (int i = 0; i < 48; ++i) {
    const int left = frames[static_cast<std::size_t>(i)].left;
    if (i % 2 == 0) {
      EXPECT_EQ(left, 50 * i) << "frame " << i;
    } else if (i > 16) {
      EXPECT_NEAR(left, 50 * i, 1) << "frame " << i;
    }
  }
}

TEST_P(MixerTest, DoublingTheFrequencyHalvesTheDuration) {
  // 2205 frames at 22050 a second last 100 ms: 4800 output frames.
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 22050), Bytes16(Constant16(8000, 2205)));
  ASSERT_NE(buffer, nullptr);
  buffer->Play(0, 0, 0);
  EXPECT_NEAR(AudibleFrames(Advance(200)), 4800, 1);
  ASSERT_EQ(buffer->SetFrequency(44100), DS_OK);
  buffer->Play(0, 0, 0);
  EXPECT_NEAR(AudibleFrames(Advance(200)), 2400, 1);
  ASSERT_EQ(buffer->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
  buffer->Play(0, 0, 0);
  EXPECT_NEAR(AudibleFrames(Advance(200)), 4800, 1);
}

TEST_P(MixerTest, ASoundThatIsNotLoopingStopsAtItsEndAndRewinds) {
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 48000), Bytes16(Constant16(1000, 2400)));
  ASSERT_NE(buffer, nullptr);
  buffer->Play(0, 0, 0);
  DWORD status = 0;
  ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
  const std::vector<StereoFrame> frames = Advance(100);
  EXPECT_EQ(AudibleFrames(frames), 2400);
  EXPECT_TRUE(AllFramesAre({frames.begin() + 2400, frames.end()}, {.left = 0, .right = 0}));
  ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, 0u);
  DWORD play = 1;
  DWORD write = 1;
  ASSERT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
  EXPECT_EQ(play, 0u);
  EXPECT_EQ(write, 0u);
}

TEST_P(MixerTest, ALoopingSoundRepeatsUntilStopped) {
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < 480; ++i) ramp.push_back(static_cast<std::int16_t>(10 * i + 1));
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 48000), Bytes16(ramp));
  ASSERT_NE(buffer, nullptr);
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  const std::vector<StereoFrame> frames = Advance(100);
  ASSERT_EQ(frames.size(), 4800u);
  for (std::size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(frames[i].left, ramp[i % 480]) << "frame " << i;
  DWORD status = 0;
  buffer->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

  Advance(5);
  ASSERT_EQ(buffer->Stop(), DS_OK);
  buffer->GetStatus(&status);
  EXPECT_EQ(status, 0u);
  // Only the stop's fade follows it.
  EXPECT_LE(AudibleFrames(Advance(50)), dsound::kFadeFrames);
  EXPECT_EQ(AudibleFrames(Advance(50)), 0);
  // Stopping keeps the position: 105 ms is 5040 frames, 240 into the tenth round.
  DWORD play = 0;
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 2u * 240u);
}

TEST_P(MixerTest, PlayingAPlayingSoundFromTheStartRestartsIt) {
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < 4800; ++i) ramp.push_back(static_cast<std::int16_t>(i + 1));
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 48000), Bytes16(ramp));
  ASSERT_NE(buffer, nullptr);
  buffer->Play(0, 0, 0);
  const std::vector<StereoFrame> before = Advance(20);
  EXPECT_EQ(before.back().left, 960);
  buffer->SetCurrentPosition(0);
  buffer->Play(0, 0, 0);
  const std::vector<StereoFrame> after = Advance(1);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front().left, 1);
  EXPECT_EQ(after.back().left, 48);
}

TEST_P(MixerTest, AFrequencyChangeWhilePlayingLeavesNoStep) {
  std::vector<std::int16_t> sine;
  for (int i = 0; i < 44100; ++i)
    sine.push_back(static_cast<std::int16_t>(std::lround(16000 * std::sin(2 * M_PI * 440 * i / 44100.0))));
  IDirectSoundBuffer* buffer = MakeBuffer(PcmFormat(1, 16, 44100), Bytes16(sine));
  ASSERT_NE(buffer, nullptr);
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  std::vector<StereoFrame> frames = Advance(7);
  buffer->SetFrequency(60000);
  const std::vector<StereoFrame> later = Advance(7);
  frames.insert(frames.end(), later.begin(), later.end());
  // The steepest a 16000-high sine of 440 x 60000 / 44100 Hz moves from one output frame to the next.
  const double steepest = 16000 * 2 * M_PI * (440.0 * 60000 / 44100) / 48000;
  for (std::size_t i = 1; i < frames.size(); ++i)
    ASSERT_LE(std::abs(frames[i].left - frames[i - 1].left), steepest + 2)
        << "between frames " << i - 1 << " and " << i;
}

// Every level mixes exactly the plain loops' samples: each layout, at rates that leave fractions and runs of
// every length, with gains, pans, loops and ends, in one sum.
TEST_P(MixerTest, MixesThePlainLoopsSamplesAtEveryLevel) {
  struct Voice {
    WAVEFORMATEX format;
    int frames;
    LONG pan;
    LONG volume;
    DWORD play;
  };
  const Voice voices[] = {
      {.format = PcmFormat(1, 8, 11025), .frames = 37, .pan = -2000, .volume = 0, .play = DSBPLAY_LOOPING},
      {.format = PcmFormat(2, 8, 22050), .frames = 1001, .pan = 700, .volume = -300, .play = 0},
      {.format = PcmFormat(1, 16, 44100), .frames = 4097, .pan = 0, .volume = -100, .play = DSBPLAY_LOOPING},
      {.format = PcmFormat(2, 16, 47999), .frames = 333, .pan = 10000, .volume = 0, .play = 0},
      {.format = PcmFormat(1, 16, 96000), .frames = 19, .pan = -300, .volume = -1200, .play = DSBPLAY_LOOPING},
      {.format = PcmFormat(2, 16, 8000), .frames = 3, .pan = 0, .volume = 0, .play = DSBPLAY_LOOPING},
  };
  auto mix = [&] {
    std::vector<IDirectSoundBuffer*> buffers;
    unsigned seed = 1;
    for (const Voice& v : voices) {
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(v.frames) * v.format.nBlockAlign);
      for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
      IDirectSoundBuffer* buffer = MakeBuffer(v.format, bytes);
      if (buffer == nullptr) continue;
      buffer->SetPan(v.pan);
      buffer->SetVolume(v.volume);
      buffer->Play(0, 0, v.play);
      buffers.push_back(buffer);
    }
    std::vector<StereoFrame> frames = Advance(7);
    const std::vector<StereoFrame> later = Advance(130);
    frames.insert(frames.end(), later.begin(), later.end());
    for (IDirectSoundBuffer* buffer : buffers) buffer->Release();
    return frames;
  };
  const std::vector<StereoFrame> atLevel = mix();
  ASSERT_GT(AudibleFrames(atLevel), 6000);
  const testsupport::ScopedLevel plain(cpu::Level::Off);
  const std::vector<StereoFrame> plainFrames = mix();
  ASSERT_EQ(atLevel.size(), plainFrames.size());
  for (std::size_t i = 0; i < atLevel.size(); ++i)
    ASSERT_TRUE(atLevel[i].left == plainFrames[i].left && atLevel[i].right == plainFrames[i].right)
        << "frame " << i << " is (" << atLevel[i].left << ", " << atLevel[i].right << "), the plain loops give ("
        << plainFrames[i].left << ", " << plainFrames[i].right << ")";
}

}  // namespace
