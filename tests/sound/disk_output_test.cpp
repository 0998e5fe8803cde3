// End to end through SDL's disk audio driver: the tone fixture played fully left through the sound table, and
// the samples SDL wrote checked for a silent right channel and a 440 Hz left one at the file's level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/host.h"
#include "sound/sound_buffers.h"
#include "tests/sound/sound_fixture.h"

namespace {

namespace fs = std::filesystem;

// SDL writes what the device was opened with: interleaved stereo 16-bit samples at 48000 frames a second.
constexpr int kRate = 48000;

std::vector<std::int16_t> ReadSamples(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// Plays the tone once, fully left, and waits until it has ended and the device has written it out.
void PlayToneLeft() {
  ASSERT_TRUE(InitDirectSound(nullptr));
  ASSERT_EQ(AddSound(testsound::kTone.c_str()), 0);
  PlaySoundOnce(DSBPAN_LEFT, 0, 0);
  const auto start = std::chrono::steady_clock::now();
  while (IsSoundPlaying(0) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(IsSoundPlaying(0)) << "the tone never ended";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ShutdownDirectSound();
}

TEST(DiskOutputTest, AToneFullyLeftComesOutOnTheLeftAt440Hz) {
  const fs::path file = fs::temp_directory_path() / ("vantel-disk-audio-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("VANTEL_HOST", "sdl", 1);
  host::StopHost();
  ASSERT_TRUE(host::StartHost());
  PlayToneLeft();
  host::StopHost();
  const std::vector<std::int16_t> samples = ReadSamples(file);
  fs::remove(file);

  int first = -1;
  int last = -1;
  double squares = 0;
  int rising = 0;
  for (std::size_t frame = 0; frame < samples.size() / 2; ++frame) {
    ASSERT_EQ(samples[2 * frame + 1], 0) << "right channel, frame " << frame;
    const int left = samples[2 * frame];
    if (left == 0 && first < 0) continue;
    if (first < 0) first = static_cast<int>(frame);
    if (left != 0) last = static_cast<int>(frame);
    squares += static_cast<double>(left) * left;
    if (frame > 0 && samples[2 * frame - 2] < 0 && left >= 0) ++rising;
  }
  ASSERT_GE(first, 0) << "nothing was played";
  const int span = last - first + 1;
  // Half a second, resampled from 44100 to 48000 frames a second.
  EXPECT_NEAR(span, kRate / 2, kRate / 200);
  // A sine of peak 16384 has an RMS of 16384 / sqrt(2).
  EXPECT_NEAR(std::sqrt(squares / span), 16384 / std::sqrt(2.0), 200);
  EXPECT_NEAR(rising * static_cast<double>(kRate) / span, 440, 4);
}

}  // namespace
