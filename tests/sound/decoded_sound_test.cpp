// Compressed sound files: Ogg Vorbis, FLAC and MP3 tones that sox and ffmpeg write at test time decode into the
// PCM the buffers play, play at their level through the mixer, and files the buffers cannot hold are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/sound_buffers.h"
#include "sound/wave.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testsound::AudibleSpan;
using testsound::Peak;

// The folder make_coded_fixtures.sh wrote at test time.
std::string Coded(const std::string& name) {
  const char* dir = std::getenv("VANTEL_SOUND_FIXTURES");
  return (std::filesystem::path(dir != nullptr ? dir : "") / name).string();
}

struct ToolTone {
  const char* file;
  WORD channels;
  DWORD rate;
  // Lossy coders keep the level only roughly.
  bool lossy;
};

// Half a second of 440 Hz at half of full scale in each.
constexpr ToolTone kTones[] = {
    {"sox-mono.ogg", 1, 44100, true},      {"sox-stereo.flac", 2, 22050, false},  {"ffmpeg-mono.mp3", 1, 44100, true},
    {"ffmpeg-stereo.ogg", 2, 48000, true}, {"ffmpeg-mono.flac", 1, 44100, false}, {"ffmpeg-bare.mp3", 2, 44100, true},
};

class DecodedSoundTest : public testsound::SoundTest {};

TEST_F(DecodedSoundTest, ToneFilesDecodeToSixteenBitPcmAndPlayAtTheirLevel) {
  for (const ToolTone& tone : kTones) {
    SCOPED_TRACE(tone.file);
    const int slot = AddSound(Coded(tone.file).c_str());
    ASSERT_GE(slot, 0);
    const WAVEFORMATEX* format = pWave->GetFormat();
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format->wBitsPerSample, 16);
    EXPECT_EQ(format->nChannels, tone.channels);
    EXPECT_EQ(format->nSamplesPerSec, tone.rate);
    EXPECT_EQ(format->nBlockAlign, 2 * tone.channels);
    EXPECT_EQ(format->nAvgBytesPerSec, tone.rate * 2 * tone.channels);
    // Half a second, and for MP3 the coder's delay and padding too.
    const double seconds = static_cast<double>(pWave->GetDataSize()) / format->nAvgBytesPerSec;
    EXPECT_GE(seconds, 0.5);
    EXPECT_LT(seconds, 0.56);
    PlaySoundOnce(0, 0, slot);
    const std::vector<std::int16_t> played = Advance(700);
    // An MP3 without a frame-count header keeps its coder's delay, some 1300 frames of near silence.
    EXPECT_NEAR(AudibleSpan(played), 24000, tone.lossy ? 1600 : 2);
    const int tolerance = tone.lossy ? 900 : 80;
    EXPECT_NEAR(Peak(played, 0), 16384, tolerance);
    EXPECT_NEAR(Peak(played, 1), 16384, tolerance);
  }
}

TEST_F(DecodedSoundTest, ALosslessFileDecodesToTheSamplesSoxDecodesItTo) {
  Wave flac;
  ASSERT_EQ(flac.Open(Coded("sox-stereo.flac").c_str()), 1);
  Wave wav;
  ASSERT_EQ(wav.Open(Coded("sox-stereo.wav").c_str()), 1);
  ASSERT_EQ(flac.GetDataSize(), 11025u * 4);
  ASSERT_EQ(wav.GetDataSize(), flac.GetDataSize());
  std::vector<BYTE> decoded(flac.GetDataSize() + 4, 0x55);
  std::vector<BYTE> expected(wav.GetDataSize());
  EXPECT_EQ(flac.Read(decoded.data(), flac.GetDataSize() + 4), flac.GetDataSize());
  wav.Read(expected.data(), wav.GetDataSize());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), decoded.begin()));
  EXPECT_EQ(decoded.back(), 0) << "16-bit silence fills a read past the end";
  flac.Rewind();
  EXPECT_EQ(flac.Read(decoded.data(), 4), 4u);
  EXPECT_EQ(decoded[0], expected[0]);
  flac.Close();
  EXPECT_EQ(flac.GetFormat(), nullptr);
  EXPECT_EQ(flac.GetDataSize(), 0u);
}

// The lossless stereo file with its header claiming `frames`.
std::string WithClaimedFrames(const testfiles::TempDir& dir, std::uint64_t frames) {
  testfiles::Bytes bytes = testfiles::ReadBytes(Coded("sox-stereo.flac"));
  // STREAMINFO's frame count: the low 4 bits of byte 21 and bytes 22 to 25.
  bytes[21] = static_cast<std::uint8_t>((bytes[21] & 0xF0) | ((frames >> 32) & 0x0F));
  for (int i = 0; i < 4; ++i)
    bytes[22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(frames >> (24 - 8 * i));
  const std::string file = dir.File("claim.flac");
  testfiles::WriteBytes(file, bytes);
  return file;
}

TEST_F(DecodedSoundTest, TheFrameCountIsBoundedByTheLargestBufferBeforeDecoding) {
  testfiles::TempDir dir;
  Wave wave;
  // Stereo frames of 4 bytes: as many as DSBSIZE_MAX holds open, and decode the frames the file holds.
  EXPECT_EQ(wave.Open(WithClaimedFrames(dir, DSBSIZE_MAX / 4).c_str()), 1);
  EXPECT_EQ(wave.GetDataSize(), 11025u * 4);
  EXPECT_EQ(wave.Open(WithClaimedFrames(dir, DSBSIZE_MAX / 4 + 1).c_str()), 0);
  EXPECT_EQ(wave.Open(Coded("huge-claim.flac").c_str()), 0);
  EXPECT_EQ(wave.GetFormat(), nullptr);
}

TEST_F(DecodedSoundTest, FilesNoReaderTakesAreRefused) {
  testfiles::TempDir dir;
  const testfiles::Bytes ogg = testfiles::ReadBytes(Coded("sox-mono.ogg"));
  const struct {
    const char* what;
    testfiles::Bytes bytes;
  } cases[] = {
      {"text", {'n', 'o', ' ', 's', 'o', 'u', 'n', 'd'}},
      {"an Ogg file's first page alone", testfiles::Bytes(ogg.begin(), ogg.begin() + 58)},
      {"a RIFF file that is no WAVE", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
  };
  Wave wave;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir.File("bad");
    testfiles::WriteBytes(file, c.bytes);
    EXPECT_EQ(wave.Open(file.c_str()), 0);
    EXPECT_EQ(wave.GetFormat(), nullptr);
  }
  EXPECT_EQ(wave.Open(Coded("three-channels.flac").c_str()), 0);
}

}  // namespace
