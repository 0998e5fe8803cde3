// The WAV reader on files written by sox, ffmpeg and Python and on crafted files: header values, reads at and
// across the end, chunk layouts, refused formats, short and lying files, and what an open reader holds.
#include "sound/wave.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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

// A chunk as a file holds it: tag, the size field (the body's size unless `claimed` says otherwise), the body
// and, after an odd size, a pad byte.
Bytes Chunk(const char* tag, const Bytes& body, std::optional<std::uint32_t> claimed = std::nullopt) {
  Bytes out(tag, tag + 4);
  const std::uint32_t size = claimed.value_or(static_cast<std::uint32_t>(body.size()));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) out.push_back(0);
  return out;
}

Bytes Riff(const std::vector<Bytes>& chunks, const char* riffTag = "RIFF", const char* waveTag = "WAVE") {
  Bytes body(waveTag, waveTag + 4);
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  return Chunk(riffTag, body);
}

struct PcmFormat {
  WORD tag = WAVE_FORMAT_PCM;
  WORD channels = 2;
  DWORD rate = 22050;
  WORD blockAlign = 4;
  WORD bits = 16;
};

Bytes FormatBody(const PcmFormat& f, std::size_t extraBytes = 0) {
  const DWORD average = f.rate * f.blockAlign;
  Bytes body;
  const auto put = [&body](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) body.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  put(f.tag, 2);
  put(f.channels, 2);
  put(f.rate, 4);
  put(average, 4);
  put(f.blockAlign, 2);
  put(f.bits, 2);
  body.resize(body.size() + extraBytes, 0);
  return body;
}

Bytes Samples(std::size_t count) {
  Bytes samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return samples;
}

// All the sample bytes a reader gives, read in one call.
Bytes ReadAll(Wave& wave) {
  Bytes out(wave.GetDataSize());
  EXPECT_EQ(wave.Read(out.data(), static_cast<DWORD>(out.size())), out.size());
  return out;
}

struct ToolFileCase {
  const char* file;
  WORD channels;
  WORD bits;
  DWORD rate;
  // Where the data chunk's body starts in the file, and its size.
  std::size_t dataAt;
  DWORD dataSize;
};

TEST_F(WaveTest, OpensFilesOfOtherToolsWithTheirSamplesFromTheDataChunk) {
  const ToolFileCase cases[] = {
      // A LIST chunk between the format and the samples; 55 sample bytes and a pad byte.
      {.file = "ffmpeg-u8.wav", .channels = 1, .bits = 8, .rate = 11025, .dataAt = 78, .dataSize = 55},
      {.file = "ffmpeg-s16.wav", .channels = 2, .bits = 16, .rate = 48000, .dataAt = 78, .dataSize = 384},
      {.file = "python-s16.wav", .channels = 1, .bits = 16, .rate = 16000, .dataAt = 44, .dataSize = 74},
  };
  for (const ToolFileCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes file = FileBytes(kFixtures + c.file);
    Wave wave;
    ASSERT_EQ(wave.Open((kFixtures + c.file).c_str()), 1);
    const WAVEFORMATEX* format = wave.GetFormat();
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->nChannels, c.channels);
    EXPECT_EQ(format->wBitsPerSample, c.bits);
    EXPECT_EQ(format->nSamplesPerSec, c.rate);
    ASSERT_EQ(wave.GetDataSize(), c.dataSize);
    EXPECT_EQ(ReadAll(wave), Bytes(file.begin() + static_cast<long>(c.dataAt),
                                   file.begin() + static_cast<long>(c.dataAt + c.dataSize)));
  }
}

TEST_F(WaveTest, RefusesFloat24BitBigEndianAndCompressedFilesOfOtherTools) {
  for (const char* file : {"sox-float.wav", "ffmpeg-f32.wav", "sox-24bit.wav", "sox-rifx.wav", "sox-adpcm.wav"}) {
    SCOPED_TRACE(file);
    Wave wave;
    EXPECT_EQ(wave.Open((kFixtures + file).c_str()), 0);
    EXPECT_EQ(wave.GetFormat(), nullptr);
    EXPECT_EQ(wave.GetDataSize(), 0u);
  }
}

struct LayoutCase {
  const char* what;
  Bytes file;
  DWORD dataSize;
};

TEST_F(WaveTest, FindsTheFormatAndSamplesWhereverTheChunksPutThem) {
  const Bytes format = FormatBody({});
  const Bytes samples = Samples(24);
  const LayoutCase cases[] = {
      {.what = "format after the samples",
       .file = Riff({Chunk("data", samples), Chunk("fmt ", format)}),
       .dataSize = 24},
      {.what = "an 18-byte format with cbSize",
       .file = Riff({Chunk("fmt ", FormatBody({}, 2)), Chunk("data", samples)}),
       .dataSize = 24},
      {.what = "odd-sized chunks before both, each with its pad byte",
       .file = Riff({Chunk("LIST", Bytes(3, 'x')), Chunk("fmt ", format), Chunk("JUNK", Bytes(5, 'y')),
                     Chunk("data", samples)}),
       .dataSize = 24},
      {.what = "a second format and data chunk are not looked at",
       .file = Riff({Chunk("fmt ", format), Chunk("data", samples), Chunk("fmt ", FormatBody({.tag = 3})),
                     Chunk("data", Bytes(8, 0xEE))}),
       .dataSize = 24},
      {.what = "a data chunk past the end keeps its whole frames",
       .file = Riff({Chunk("fmt ", format), Chunk("data", Samples(26), 4000)}),
       .dataSize = 24},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    Wave wave;
    ASSERT_EQ(wave.Open(Craft("layout.wav", c.file).c_str()), 1);
    const WAVEFORMATEX* got = wave.GetFormat();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::memcmp(got, format.data(), 16), 0) << "the format record of the first fmt chunk";
    ASSERT_EQ(wave.GetDataSize(), c.dataSize);
    EXPECT_EQ(ReadAll(wave), Bytes(samples.begin(), samples.begin() + c.dataSize));
    wave.Rewind();
    EXPECT_EQ(ReadInto(wave, 2).buffer[0], samples[0]) << "a rewind goes back to the data chunk";
  }
}

struct RefusedCase {
  const char* what;
  Bytes file;
};

TEST_F(WaveTest, RefusesFilesThatAreNoWaveOrHoldAFormatTheBuffersCannotPlay) {
  const Bytes samples = Samples(24);
  const Bytes pcm = FormatBody({});
  const auto withFormat = [&samples](const PcmFormat& f) {
    return Riff({Chunk("fmt ", FormatBody(f)), Chunk("data", samples)});
  };
  const RefusedCase cases[] = {
      {.what = "RIFX tag", .file = Riff({Chunk("fmt ", pcm), Chunk("data", samples)}, "RIFX")},
      {.what = "no WAVE tag", .file = Riff({Chunk("fmt ", pcm), Chunk("data", samples)}, "RIFF", "AVI ")},
      {.what = "no format chunk", .file = Riff({Chunk("data", samples)})},
      {.what = "no data chunk", .file = Riff({Chunk("fmt ", pcm)})},
      {.what = "a format chunk too short for PCM",
       .file = Riff({Chunk("fmt ", Bytes(pcm.begin(), pcm.begin() + 14)), Chunk("fmt ", pcm), Chunk("data", samples)})},
      {.what = "a chunk running past the end before the samples",
       .file = Riff({Chunk("fmt ", pcm), Chunk("LIST", Bytes(4, 0), 1000), Chunk("data", samples)})},
      {.what = "float", .file = withFormat({.tag = 3})},
      {.what = "extensible", .file = withFormat({.tag = 0xFFFE})},
      {.what = "compressed", .file = withFormat({.tag = 2})},
      {.what = "24-bit", .file = withFormat({.blockAlign = 6, .bits = 24})},
      {.what = "three channels", .file = withFormat({.channels = 3, .blockAlign = 6})},
      {.what = "no channels", .file = withFormat({.channels = 0, .blockAlign = 0})},
      {.what = "99 Hz", .file = withFormat({.rate = 99})},
      {.what = "200001 Hz", .file = withFormat({.rate = 200001})},
      {.what = "block align of a partial frame", .file = withFormat({.blockAlign = 2})},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Wave wave;
    EXPECT_EQ(wave.Open(Craft("refused.wav", c.file).c_str()), 0);
    EXPECT_EQ(wave.GetFormat(), nullptr);
  }
  // The edges of what is taken.
  for (const PcmFormat& f : {PcmFormat{.rate = 100}, PcmFormat{.rate = 200000},
                             PcmFormat{.channels = 1, .blockAlign = 1, .bits = 8}}) {
    Wave wave;
    EXPECT_EQ(wave.Open(Craft("taken.wav", withFormat(f)).c_str()), 1) << f.rate << " Hz, " << f.bits << " bits";
  }
}

// The largest resident size the process has had, in KiB.
long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A few samples in a large sparse file: the reader takes the samples, not the file, into memory.
TEST_F(WaveTest, ALargeFileCostsTheSamplesNotItsSize) {
  constexpr std::uint64_t kLarge = std::uint64_t{256} << 20;
  const Bytes samples = Samples(1000);
  const Bytes head = Riff({Chunk("fmt ", FormatBody({}))});
  const Bytes data = Chunk("data", samples);
  struct SparseCase {
    const char* what;
    // The file's bytes: `front` at 0, `back` at `backAt`, holes between and up to `size`.
    Bytes front;
    std::uint64_t backAt;
    Bytes back;
    std::uint64_t size;
  };
  Bytes front = head;
  front.insert(front.end(), data.begin(), data.end());
  Bytes headAndList = head;
  const Bytes listHeader = Chunk("LIST", {}, static_cast<std::uint32_t>(kLarge));
  headAndList.insert(headAndList.end(), listHeader.begin(), listHeader.end());
  const SparseCase cases[] = {
      {.what = "samples first, then a large chunk",
       .front = front,
       .backAt = front.size(),
       .back = Chunk("JUNK", {}, static_cast<std::uint32_t>(kLarge)),
       .size = kLarge},
      {.what = "samples after a large chunk",
       .front = headAndList,
       .backAt = headAndList.size() + kLarge,
       .back = data,
       .size = headAndList.size() + kLarge + data.size()},
  };
  for (const SparseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = PathOf("large.wav");
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, c.front.data(), c.front.size(), 0), static_cast<ssize_t>(c.front.size()));
    ASSERT_EQ(pwrite(fd, c.back.data(), c.back.size(), static_cast<off_t>(c.backAt)),
              static_cast<ssize_t>(c.back.size()));
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(c.size)), 0);
    close(fd);
    const long before = PeakResidentKiB();
    Wave wave;
    ASSERT_EQ(wave.Open(path.c_str()), 1);
    EXPECT_EQ(ReadAll(wave), samples);
    EXPECT_LT(PeakResidentKiB() - before, 16 * 1024) << "KiB more at peak";
  }
}

}  // namespace
