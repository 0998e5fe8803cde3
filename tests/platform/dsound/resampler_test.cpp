// The resampler's quality, measured as a listener would: sine tones played through the mixer at a 48 kHz and a
// 44.1 kHz output, at several pitches, and the largest component other than the tone found by FFT.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dsound/mixer.h"
#include "tests/support/spectrum.h"
#include "tests/support/vector_levels.h"

namespace {

using dsound::SampleLayout;

class ResamplerTest : public testsupport::AtLevel<> {};

VANTEL_AT_EVERY_LEVEL(ResamplerTest);

constexpr double kAmplitude = 16384;  // -6 dBFS
constexpr int kMeasuredFrames = 16384;
// Output frames skipped first, past the filter's reach back to the sound's start.
constexpr int kSkippedFrames = 4096;

struct Tone {
  int outputRate;
  SampleLayout layout;
  double soundRate;
  double pitch;
  double toneHz;
};

// Plays two seconds of the tone at the sound's rate times the pitch; the left channel of the frames measured.
std::vector<double> Play(const Tone& tone) {
  const int channels = tone.layout == SampleLayout::Stereo16 ? 2 : 1;
  const auto frames = static_cast<std::uint32_t>(2 * tone.soundRate);
  std::vector<std::int16_t> samples;
  for (std::uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples.push_back(
          static_cast<std::int16_t>(std::lround(kAmplitude * std::sin(2 * M_PI * tone.toneHz * i / tone.soundRate))));
  dsound::Voice voice;
  voice.samples = reinterpret_cast<const std::uint8_t*>(samples.data());
  voice.frames = frames;
  voice.layout = tone.layout;
  voice.step = dsound::StepOf(static_cast<std::uint32_t>(std::lround(tone.soundRate * tone.pitch)), tone.outputRate);
  auto mixer = std::make_unique<dsound::Mixer>();
  mixer->Start(voice);
  std::vector<std::int16_t> out(2 * (kSkippedFrames + kMeasuredFrames));
  mixer->Mix(out.data(), kSkippedFrames + kMeasuredFrames);
  std::vector<double> left(kMeasuredFrames);
  for (int i = 0; i < kMeasuredFrames; ++i) left[static_cast<std::size_t>(i)] = out[2 * (kSkippedFrames + i)];
  return left;
}

testsupport::ToneMeasure Measure(const Tone& tone) {
  return testsupport::MeasureTone(Play(tone), tone.outputRate, tone.toneHz * tone.pitch, kAmplitude);
}

// Every tone up to 0.36 of a 22,050 Hz sound's rate, at its own pitch and three others, stays clean.
TEST_P(ResamplerTest, TonesUpToAThirdOfTheRateLeaveNothingAboveMinus60Dbc) {
  for (const int outputRate : {48000, 44100})
    for (const SampleLayout layout : {SampleLayout::Mono16, SampleLayout::Stereo16})
      for (const double pitch : {1.0, 0.5, 1.5, 2.0})
        for (const double toneHz : {1000.0, 5000.0, 8000.0}) {
          const Tone tone = {
              .outputRate = outputRate, .layout = layout, .soundRate = 22050, .pitch = pitch, .toneHz = toneHz};
          SCOPED_TRACE(::testing::Message() << toneHz << " Hz at pitch " << pitch << " on " << outputRate
                                            << (layout == SampleLayout::Stereo16 ? ", stereo" : ", mono"));
          const testsupport::ToneMeasure measure = Measure(tone);
          EXPECT_LE(measure.largestOtherDbc, -60);
          EXPECT_GE(measure.gainDb, -0.2);
        }
}

TEST_P(ResamplerTest, AToneNearHalfTheRatePassesWithItsImageWellBelow) {
  for (const int outputRate : {48000, 44100}) {
    SCOPED_TRACE(outputRate);
    const testsupport::ToneMeasure measure = Measure(
        {.outputRate = outputRate, .layout = SampleLayout::Mono16, .soundRate = 22050, .pitch = 1, .toneHz = 10000});
    EXPECT_GE(measure.gainDb, -2);
    EXPECT_LE(measure.largestOtherDbc, -12);
  }
}

// Above the output's own rate the filter narrows with the pitch: what would land above the output's half rate
// is taken out instead of folding back, and what stays below comes through clean.
TEST_P(ResamplerTest, APitchAboveTheOutputsRateFoldsNothingBack) {
  const std::vector<double> folded =
      Play({.outputRate = 48000, .layout = SampleLayout::Mono16, .soundRate = 48000, .pitch = 2, .toneHz = 17000});
  double largest = 0;
  for (const double magnitude : testsupport::Spectrum(folded)) largest = std::fmax(largest, magnitude);
  EXPECT_LE(20 * std::log10(largest / kAmplitude), -60);
  const testsupport::ToneMeasure kept =
      Measure({.outputRate = 48000, .layout = SampleLayout::Stereo16, .soundRate = 48000, .pitch = 2, .toneHz = 5000});
  EXPECT_LE(kept.largestOtherDbc, -60);
  EXPECT_GE(kept.gainDb, -0.2);
}

// The output's own rate at pitch 1 is the sound itself.
TEST_P(ResamplerTest, TheOutputsOwnRatePassesEverySampleUnchanged) {
  std::vector<std::int16_t> samples(4000);
  unsigned seed = 7;
  for (std::int16_t& s : samples) s = static_cast<std::int16_t>((seed = seed * 1103515245 + 12345) >> 16);
  dsound::Voice voice;
  voice.samples = reinterpret_cast<const std::uint8_t*>(samples.data());
  voice.frames = 4000;
  voice.step = dsound::StepOf(48000, 48000);
  auto mixer = std::make_unique<dsound::Mixer>();
  mixer->Start(voice);
  std::vector<std::int16_t> out(2 * 4000);
  mixer->Mix(out.data(), 4000);
  for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_EQ(out[2 * i], samples[i]) << "frame " << i;
}

}  // namespace
