// The WAV reader on sox-written fixtures and on crafted files: header values, reads at and across the end,
// short and lying files, and what an open reader holds.
#include "sound/wave.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/testing/hooks.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const std::string kFixtures = "tests/sound/fixtures/";

Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class WaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testhooks::ResetPlatform();
    dir_ = fs::temp_directory_path() / ("vantel-wave-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    const testhooks::FileObjectCounts live = testhooks::LiveFileObjects();
    EXPECT_EQ(live.files + live.mappings + live.views, 0) << "a file object was left open";
    fs::remove_all(dir_);
    testhooks::ResetPlatform();
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  // Writes a file into the test's directory and returns its path.
  std::string Craft(const std::string& name, const Bytes& bytes) const {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

 private:
  fs::path dir_;
};

// Reads `count` bytes into a buffer first filled with 0xAA, so untouched bytes show.
struct ReadResult {
  DWORD returned;
  Bytes buffer;
};
ReadResult ReadInto(Wave& wave, DWORD count) {
  ReadResult result = {.returned = 0, .buffer = Bytes(count + 8, 0xAA)};
  result.returned = wave.Read(result.buffer.data(), count);
  return result;
}

struct FixtureCase {
  const char* file;
  WORD channels;
  WORD bits;
  DWORD rate;
  DWORD dataSize;
  std::uint8_t silence;
};

TEST_F(WaveTest, OpensSoxFilesAndReadsTheirSamplesThenSilencePastTheEnd) {
  const FixtureCase cases[] = {
      {.file = "mono8.wav", .channels = 1, .bits = 8, .rate = 11025, .dataSize = 220, .silence = 0x80},
      {.file = "stereo16.wav", .channels = 2, .bits = 16, .rate = 44100, .dataSize = 1764, .silence = 0x00},
      // 101 sample bytes, followed in the file by a pad byte that is not a sample.
      {.file = "odd8.wav", .channels = 1, .bits = 8, .rate = 8000, .dataSize = 101, .silence = 0x80},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes file = FileBytes(kFixtures + c.file);
    ASSERT_GT(file.size(), 44u);
    Wave wave;
    ASSERT_EQ(wave.Open((kFixtures + c.file).c_str()), 1);
    EXPECT_EQ(wave.GetDataSize(), c.dataSize);
    const WAVEFORMATEX* format = wave.GetFormat();
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format->nChannels, c.channels);
    EXPECT_EQ(format->wBitsPerSample, c.bits);
    EXPECT_EQ(format->nSamplesPerSec, c.rate);
    EXPECT_EQ(format->nBlockAlign, c.channels * c.bits / 8);

    // A read that crosses the end returns what was left and fills the rest of the count with silence.
    const ReadResult first = ReadInto(wave, 10);
    const ReadResult crossing = ReadInto(wave, c.dataSize + 6);
    EXPECT_EQ(first.returned, 10u);
    EXPECT_EQ(crossing.returned, c.dataSize - 10);
    EXPECT_EQ(Bytes(first.buffer.begin(), first.buffer.begin() + 10), Bytes(file.begin() + 44, file.begin() + 54));
    EXPECT_EQ(Bytes(crossing.buffer.begin(), crossing.buffer.begin() + crossing.returned),
              Bytes(file.begin() + 54, file.begin() + 44 + c.dataSize));
    EXPECT_EQ(Bytes(crossing.buffer.begin() + crossing.returned, crossing.buffer.begin() + c.dataSize + 6),
              Bytes(16, c.silence));
    EXPECT_EQ(crossing.buffer[c.dataSize + 6], 0xAA) << "wrote past the count";

    // At the end a read returns 0 and leaves the buffer alone; a rewind starts again at byte 44.
    const ReadResult atEnd = ReadInto(wave, 4);
    EXPECT_EQ(atEnd.returned, 0u);
    EXPECT_EQ(atEnd.buffer, Bytes(12, 0xAA));
    wave.Rewind();
    const ReadResult again = ReadInto(wave, 4);
    EXPECT_EQ(again.returned, 4u);
    EXPECT_EQ(Bytes(again.buffer.begin(), again.buffer.begin() + 4), Bytes(file.begin() + 44, file.begin() + 48));
  }
}

TEST_F(WaveTest, ReadingExactlyWhatIsLeftFillsNothingAndAZeroReadChangesNothing) {
  Wave wave;
  ASSERT_EQ(wave.Open((kFixtures + "mono8.wav").c_str()), 1);
  EXPECT_EQ(ReadInto(wave, 0).returned, 0u);
  const ReadResult all = ReadInto(wave, 220);
  EXPECT_EQ(all.returned, 220u);
  EXPECT_EQ(Bytes(all.buffer.begin() + 220, all.buffer.end()), Bytes(8, 0xAA));
  EXPECT_EQ(ReadInto(wave, 1).returned, 0u);
}

TEST_F(WaveTest, AClosedReaderHasNothingToGive) {
  Wave wave;
  EXPECT_EQ(wave.GetFormat(), nullptr);
  EXPECT_EQ(wave.GetDataSize(), 0u);
  wave.Rewind();
  EXPECT_EQ(ReadInto(wave, 4).buffer, Bytes(12, 0xAA));
  ASSERT_EQ(wave.Open((kFixtures + "stereo16.wav").c_str()), 1);
  wave.Close();
  wave.Close();
  EXPECT_EQ(wave.GetFormat(), nullptr);
  EXPECT_EQ(wave.GetDataSize(), 0u);
  EXPECT_EQ(ReadInto(wave, 4).returned, 0u);
}

TEST_F(WaveTest, AnOpenReaderHoldsTheViewAndNothingElse) {
  {
    Wave wave;
    ASSERT_EQ(wave.Open((kFixtures + "mono8.wav").c_str()), 1);
    const testhooks::FileObjectCounts live = testhooks::LiveFileObjects();
    EXPECT_EQ(live.files, 0);
    EXPECT_EQ(live.mappings, 0);
    EXPECT_EQ(live.views, 1);
    // Opening another file gives up the first.
    ASSERT_EQ(wave.Open((kFixtures + "stereo16.wav").c_str()), 1);
    EXPECT_EQ(testhooks::LiveFileObjects().views, 1);
  }
  EXPECT_EQ(testhooks::LiveFileObjects().views, 0) << "the destructor closes";
}

TEST_F(WaveTest, AFailedOpenLeavesTheReaderClosedEvenWhenAFileWasOpen) {
  const std::string empty = Craft("empty.wav", {});
  const std::string missing = PathOf("missing.wav");
  for (const std::string& path : {empty, missing}) {
    SCOPED_TRACE(path);
    Wave wave;
    ASSERT_EQ(wave.Open((kFixtures + "mono8.wav").c_str()), 1);
    EXPECT_EQ(wave.Open(path.c_str()), 0);
    EXPECT_EQ(wave.GetFormat(), nullptr);
    EXPECT_EQ(wave.GetDataSize(), 0u);
    EXPECT_EQ(ReadInto(wave, 4).returned, 0u);
  }
}

TEST_F(WaveTest, AFileCutInsideTheHeaderDoesNotOpen) {
  const Bytes header = FileBytes(kFixtures + "stereo16.wav");
  // The ends of the RIFF tag, RIFF length, WAVE tag, fmt tag, chunk length, each format field, the data tag, and
  // one byte short of the length field's end.
  for (std::size_t cut : {4, 8, 12, 16, 20, 22, 24, 28, 32, 34, 36, 40, 43}) {
    SCOPED_TRACE(cut);
    const std::string path = Craft("cut.wav", Bytes(header.begin(), header.begin() + static_cast<long>(cut)));
    Wave wave;
    EXPECT_EQ(wave.Open(path.c_str()), 0);
    EXPECT_EQ(wave.GetFormat(), nullptr);
  }
}

struct ClaimCase {
  const char* name;
  DWORD claimed;
  std::size_t samplesInFile;
  DWORD expectedSize;
};

TEST_F(WaveTest, ALengthFieldClaimingMoreThanTheFileHoldsIsCutToTheWholeFramesThere) {
  const ClaimCase cases[] = {
      {"header alone", 1764, 0, 0},
      {"huge claim in a 48-byte file", 0xFFFFFFF0, 4, 4},
      {"claim past a partial frame", 1764, 6, 4},
      {"claim of what is there", 6, 6, 6},
      {"claim of less than is there", 2, 6, 2},
  };
  const Bytes stereo16 = FileBytes(kFixtures + "stereo16.wav");
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file(stereo16.begin(), stereo16.begin() + 44 + static_cast<long>(c.samplesInFile));
    std::memcpy(file.data() + 40, &c.claimed, 4);
    Wave wave;
    ASSERT_EQ(wave.Open(Craft("claim.wav", file).c_str()), 1);
    EXPECT_EQ(wave.GetDataSize(), c.expectedSize);
    const ReadResult read = ReadInto(wave, 64);
    EXPECT_EQ(read.returned, c.expectedSize);
    EXPECT_EQ(Bytes(read.buffer.begin(), read.buffer.begin() + c.expectedSize),
              Bytes(file.begin() + 44, file.begin() + 44 + c.expectedSize));
  }
}

}  // namespace
