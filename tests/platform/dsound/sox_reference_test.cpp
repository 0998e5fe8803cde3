// The resampler against sox's best rate converter: two tones in a 22,050 Hz sound, converted to 48 kHz and
// 44.1 kHz by both, must line up within a millisecond and differ only by what a short filter may leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dsound/mixer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vector_levels.h"

namespace {

constexpr int kSoundRate = 22050;
constexpr int kSoundFrames = 2 * kSoundRate;
// Output frames left out at either end, past the filters' reach over the sound's edges.
constexpr int kEdgeFrames = 2048;
constexpr int kMaxLag = 96;

class SoxReferenceTest : public testsupport::AtLevel<> {};

VANTEL_AT_EVERY_LEVEL(SoxReferenceTest);

// 1 kHz and 5 kHz, each at -12 dBFS.
std::vector<std::int16_t> TwoTones() {
  std::vector<std::int16_t> samples(kSoundFrames);
  for (int i = 0; i < kSoundFrames; ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::lround(8192 * (std::sin(2 * M_PI * 1000 * t) + std::sin(2 * M_PI * 5000 * t))));
  }
  return samples;
}

// sox's very-high-quality, linear-phase conversion of the samples to `rate`; empty when sox fails.
std::vector<std::int16_t> SoxConverted(const std::vector<std::int16_t>& samples, int rate) {
  const testfiles::TempDir dir;
  const std::string in = dir.File("in.raw");
  const std::string out = dir.File("out.raw");
  testfiles::WriteBytes(in, testfiles::Bytes(reinterpret_cast<const std::uint8_t*>(samples.data()),
                                             reinterpret_cast<const std::uint8_t*>(samples.data() + samples.size())));
  const std::string raw = " -t raw -e signed-integer -b 16 -c 1 ";
  const std::string command = "sox -D -R" + raw + "-r " + std::to_string(kSoundRate) + " " + in + raw + "-r " +
                              std::to_string(rate) + " " + out + " rate -v";
  if (std::system(command.c_str()) != 0) return {};
  const testfiles::Bytes bytes = testfiles::ReadBytes(out);
  std::vector<std::int16_t> converted(bytes.size() / 2);
  std::memcpy(converted.data(), bytes.data(), 2 * converted.size());
  return converted;
}

// The mixer's left channel for the samples at pitch 1 on an output at `rate`.
std::vector<std::int16_t> MixerConverted(const std::vector<std::int16_t>& samples, int rate) {
  dsound::Voice voice;
  voice.samples = reinterpret_cast<const std::uint8_t*>(samples.data());
  voice.frames = kSoundFrames;
  voice.step = dsound::StepOf(kSoundRate, static_cast<std::uint32_t>(rate));
  auto mixer = std::make_unique<dsound::Mixer>();
  mixer->Start(voice);
  const auto frames = static_cast<std::size_t>(kSoundFrames) * static_cast<std::size_t>(rate) / kSoundRate;
  std::vector<std::int16_t> out(2 * frames);
  mixer->Mix(out.data(), static_cast<int>(frames));
  std::vector<std::int16_t> left(frames);
  for (std::size_t i = 0; i < frames; ++i) left[i] = out[2 * i];
  return left;
}

// The difference's power over the reference's, in dB, with the mixer's output `lag` frames late.
double ResidualDb(const std::vector<std::int16_t>& reference, const std::vector<std::int16_t>& mixed, int lag) {
  double difference = 0;
  double power = 0;
  const std::size_t end = std::min(reference.size(), mixed.size()) - kEdgeFrames;
  for (std::size_t i = kEdgeFrames; i < end; ++i) {
    const double r = reference[i];
    const double d = mixed[i + static_cast<std::size_t>(lag)] - r;
    difference += d * d;
    power += r * r;
  }
  return 10 * std::log10(difference / power);
}

TEST_P(SoxReferenceTest, TheMixersConversionMatchesSoxWithinAMillisecond) {
  const std::vector<std::int16_t> sound = TwoTones();
  for (const int rate : {48000, 44100}) {
    SCOPED_TRACE(rate);
    const std::vector<std::int16_t> reference = SoxConverted(sound, rate);
    ASSERT_FALSE(reference.empty()) << "sox did not convert the sound";
    const std::vector<std::int16_t> mixed = MixerConverted(sound, rate);
    int bestLag = 0;
    double best = 0;
    for (int lag = 0; lag <= kMaxLag; ++lag) {
      const double residual = ResidualDb(reference, mixed, lag);
      if (lag == 0 || residual < best) {
        best = residual;
        bestLag = lag;
      }
    }
    EXPECT_LE(bestLag, rate / 1000) << "the mixer's filter delays the sound more than a millisecond";
    EXPECT_LT(best, -60) << "lag " << bestLag;
    std::printf("output %d Hz: %d frames behind sox, difference %.1f dB\n", rate, bestLag, best);
  }
}

}  // namespace
