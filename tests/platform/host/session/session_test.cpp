// The session around the host screen: the clock choice, the frame clock, shots, and the recording of a run.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/host/core/clock.h"
#include "platform/host/host.h"
#include "platform/host/script/script_parser.h"
#include "platform/host/session/session_screen.h"
#include "platform/testing/hooks.h"
#include "tests/platform/host/recording_sink.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

class Session : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"VANTEL_CLOCK", "VANTEL_RECORD", "VANTEL_INPUT", "VANTEL_CAPTURE"}) unsetenv(name);
    testhooks::ResetPlatform();
  }
  // Restarts the headless host under the variables set.
  static bool Restart() {
    host::StopHost();
    setenv("VANTEL_HOST", "headless", 1);
    return host::StartHost();
  }
  void Present(const std::uint16_t* pixels, int width, int height) {
    host::TheScreen().Present({.pixels = pixels,
                               .width = width,
                               .height = height,
                               .pitch = width * 2,
                               .bitsPerPixel = 16,
                               .palette = nullptr});
  }
  void Pump() { host::TheScreen().PumpEvents(sink_); }

  testfiles::TempDir dir_;
  hosttest::RecordingSink sink_;
};

std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(Session, BadClocksAreRefusedNamingTheValue) {
  for (const char* bad : {"frame", "frame:", "frame:0", "frame:-5", "frame:16ms", "frame:1001", "Real", "virtual"}) {
    SCOPED_TRACE(bad);
    setenv("VANTEL_CLOCK", bad, 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Restart());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string("vantel: VANTEL_CLOCK=") + bad +
                  ": expected real or frame:<ms>, <ms> a whole number from 1 to 1000\n");
  }
}

TEST_F(Session, TheFrameClockStartsFarFromZeroAndStepsOncePerPresent) {
  setenv("VANTEL_CLOCK", "frame:16", 1);
  ASSERT_TRUE(Restart());
  const std::uint16_t pixel = 0;
  EXPECT_EQ(host::NowMs(), host::kFrameClockStart);
  Pump();
  EXPECT_EQ(host::NowMs(), host::kFrameClockStart);
  for (int i = 1; i <= 3; ++i) {
    Present(&pixel, 1, 1);
    EXPECT_EQ(host::NowMs(), host::kFrameClockStart + 16u * static_cast<unsigned>(i));
  }
  // The real clock is the monotonic one, presents or not.
  setenv("VANTEL_CLOCK", "real", 1);
  ASSERT_TRUE(Restart());
  Present(&pixel, 1, 1);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto monotonicMs = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  EXPECT_LE(std::abs(static_cast<std::int64_t>(host::NowMs()) - monotonicMs), 1000);
}

// A 3 x 2 frame in R5G6B5 becomes a bottom-up 24-bit file: rows padded to 4 bytes, channels widened to 255.
TEST_F(Session, AShotWritesTheFramePresentedLastAsABmp) {
  const testfiles::WorkingDirectory inDir(dir_.Path());
  const std::string shot = dir_.File("shot.bmp");
  std::ofstream(dir_.File("script")) << "1 shot shot.bmp\n";
  setenv("VANTEL_INPUT", dir_.File("script").c_str(), 1);
  ASSERT_TRUE(Restart());
  const std::uint16_t first[6] = {};
  const std::uint16_t pixels[6] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8410};
  Present(pixels, 3, 2);
  Pump();
  Present(first, 3, 2);
  const testfiles::Bytes bytes = testfiles::ReadBytes(shot);
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[28], 24);
  const testfiles::Bytes rows(bytes.begin() + 54, bytes.end());
  const testfiles::Bytes expected = {
      0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x84, 0x82, 0x84, 0, 0, 0,  // bottom row: white, black, grey
      0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0, 0, 0,  // top row: red, green, blue (as B, G, R)
  };
  EXPECT_EQ(rows, expected);
}

// What the headless host delivers is written back as a script, stamped with the presents before each event;
// what is still held at the end is released one frame later, so a replay that ends where the recording did
// (as a game does that quits on a key it polls) still holds the key in its last frame.
TEST_F(Session, ARecordingReplaysAsTheSameEventsAndEndsWithNothingHeld) {
  std::ofstream(dir_.File("in")) << "0 mouse 3 4\n0 key Left down\n1 button left double\n2 char a\\x23b \\x20\n"
                                    "2 minimise\n3 restore\n3 deactivate\n3 activate\n4 key Left up\n"
                                    "4 key Shift down\n4 button right down\n5 close\n6 key Esc down\n";
  setenv("VANTEL_INPUT", dir_.File("in").c_str(), 1);
  setenv("VANTEL_RECORD", dir_.File("out").c_str(), 1);
  setenv("VANTEL_CLOCK", "frame:20", 1);
  ASSERT_TRUE(Restart());
  const std::uint16_t pixel = 0;
  for (int frame = 0; frame < 6; ++frame) {
    Pump();
    Present(&pixel, 1, 1);
  }
  Pump();
  const Lines delivered = sink_.Take();
  host::StopHost();
  EXPECT_EQ(ReadText(dir_.File("out")),
            "# Vantel input script, recorded on the headless host\n# clock frame:20\n"
            "0 mouse 3 4\n0 key Left down\n1 button left double\n2 char a\\x23b\\x20\\x20\n2 minimise\n3 restore\n"
            "3 deactivate\n3 activate\n4 key Left up\n4 key Shift down\n4 button right down\n"
            "5 close\n6 key Esc down\n7 key Shift up\n7 key Esc up\n7 button left up\n7 button right up\n");
  // The recording played back delivers what the original did, and then the releases.
  setenv("VANTEL_INPUT", dir_.File("out").c_str(), 1);
  unsetenv("VANTEL_RECORD");
  ASSERT_TRUE(Restart());
  for (int frame = 0; frame < 6; ++frame) {
    Pump();
    Present(&pixel, 1, 1);
  }
  Pump();
  EXPECT_EQ(sink_.Take(), delivered);
  Present(&pixel, 1, 1);
  Pump();
  const Lines releases = {"key 0x10 scan 0x2A up", "key 0x1B scan 0x01 up", "button left up", "button right up"};
  EXPECT_EQ(sink_.Take(), releases);
}

// A limit on the size of the files the process writes, for the length of the object.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    const rlimit limit = {.rlim_cur = bytes, .rlim_max = saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

// Each frame's lines are in the file as the frame ends, not at exit, so a run killed or crashed keeps them;
// frames that end within a millisecond of the last write go out together at the first frame end past it.
TEST_F(Session, ARecordingHoldsEachFrameAsItEnds) {
  setenv("VANTEL_RECORD", dir_.File("out").c_str(), 1);
  std::ofstream(dir_.File("in")) << "0 mouse 3 4\n1 key Left down\n";
  setenv("VANTEL_INPUT", dir_.File("in").c_str(), 1);
  ASSERT_TRUE(Restart());
  const std::string header = "# Vantel input script, recorded on the headless host\n# clock real\n";
  EXPECT_EQ(ReadText(dir_.File("out")), header);
  const std::uint16_t pixel = 0;
  Pump();
  EXPECT_EQ(ReadText(dir_.File("out")), header) << "the frame has not ended";
  Present(&pixel, 1, 1);
  EXPECT_EQ(ReadText(dir_.File("out")), header + "0 mouse 3 4\n");
  Pump();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  Present(&pixel, 1, 1);
  EXPECT_EQ(ReadText(dir_.File("out")), header + "0 mouse 3 4\n1 key Left down\n");
}

TEST_F(Session, FramesCloserThanAMillisecondAreWrittenTogetherAndWhole) {
  setenv("VANTEL_RECORD", dir_.File("out").c_str(), 1);
  std::string script;
  for (int frame = 0; frame < 50; ++frame) script += std::to_string(frame) + " mouse " + std::to_string(frame) + " 1\n";
  std::ofstream(dir_.File("in")) << script;
  setenv("VANTEL_INPUT", dir_.File("in").c_str(), 1);
  ASSERT_TRUE(Restart());
  const std::uint16_t pixel = 0;
  for (int frame = 0; frame < 50; ++frame) {
    Pump();
    Present(&pixel, 1, 1);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  Pump();
  Present(&pixel, 1, 1);
  const std::string header = "# Vantel input script, recorded on the headless host\n# clock real\n";
  // The used-up script's close follows in the frame after.
  EXPECT_EQ(ReadText(dir_.File("out")).substr(0, header.size() + script.size()), header + script)
      << "every frame is written by the first frame end past the gap";
}

// A recording, capture or shot that cannot be written says which file and why, fails the run, and leaves
// the recording whole up to its last whole frame.
TEST_F(Session, AFailedWriteNamesTheFileAndFailsTheRun) {
  const testfiles::WorkingDirectory inDir(dir_.Path());
  std::string script;
  for (int frame = 0; frame < 200; ++frame) {
    script += std::to_string(frame) + " mouse 100 200\n";
    if (frame == 150) script += "150 shot big.bmp\n";
  }
  std::ofstream("in") << script;
  setenv("VANTEL_INPUT", "in", 1);
  setenv("VANTEL_RECORD", "out", 1);
  std::vector<std::uint16_t> pixels(64 * 64);
  std::string said;
  {
    const FileSizeLimit limit(2000);
    ASSERT_TRUE(Restart());
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 200; ++frame) {
      Pump();
      Present(pixels.data(), 64, 64);
    }
    EXPECT_FALSE(host::StopHost()) << "the run fails";
    said = ::testing::internal::GetCapturedStderr();
  }
  EXPECT_NE(said.find("vantel: recording out: cannot write it: File too large\n"), std::string::npos) << said;
  EXPECT_NE(said.find("vantel: shot big.bmp (input script line 152): cannot write it: File too large\n"),
            std::string::npos)
      << said;
  const std::string recorded = ReadText("out");
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded.back(), '\n');
  EXPECT_LE(recorded.size(), 2000u);
  const host::ParsedScript parsed = host::ParseInputScript(recorded);
  EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
  EXPECT_GT(parsed.events.size(), 10u);
  EXPECT_TRUE(host::StopHost()) << "a later run starts clean";
}

// A FIFO or a device named as an output is refused at the start, never waited on; a new file follows the umask.
TEST_F(Session, OutputsMustBeRegularFilesAndFollowTheUmask) {
  const std::string fifo = dir_.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const char* variable : {"VANTEL_RECORD", "VANTEL_CAPTURE"}) {
    for (const std::string& path : {fifo, std::string("/dev/null"), dir_.Path().string()}) {
      SCOPED_TRACE(std::string(variable) + "=" + path);
      setenv(variable, path.c_str(), 1);
      ::testing::internal::CaptureStderr();
      EXPECT_FALSE(Restart());
      const std::string said = ::testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(std::string("vantel: ") + variable + "=" + path + ": it is "), std::string::npos) << said;
      unsetenv(variable);
    }
  }
  const mode_t previous = umask(022);
  setenv("VANTEL_RECORD", dir_.File("out.txt").c_str(), 1);
  setenv("VANTEL_CAPTURE", dir_.File("out.gif").c_str(), 1);
  ASSERT_TRUE(Restart());
  const std::uint16_t pixel = 0;
  Present(&pixel, 1, 1);
  EXPECT_TRUE(host::StopHost());
  umask(previous);
  for (const char* name : {"out.txt", "out.gif"}) {
    struct stat info {};
    ASSERT_EQ(stat(dir_.File(name).c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_mode & 0777, 0644u) << name;
  }
}

// F12 while recording takes a shot and records it; replaying that recording while recording again takes the
// shot once and records the same script.
TEST_F(Session, ReRecordingAReplayWithAnF12ShotGivesTheSameScript) {
  const testfiles::WorkingDirectory inDir(dir_.Path());
  std::ofstream("gen0") << "1 key F12 down\n2 key F12 up\n3 close\n";
  const std::uint16_t pixel = 0;
  std::string previous;
  for (const char* generation : {"gen1", "gen2", "gen3"}) {
    setenv("VANTEL_INPUT", previous.empty() ? "gen0" : previous.c_str(), 1);
    setenv("VANTEL_RECORD", generation, 1);
    setenv("VANTEL_CLOCK", "frame:16", 1);
    ASSERT_TRUE(Restart());
    for (int frame = 0; frame < 4; ++frame) {
      Present(&pixel, 1, 1);
      Pump();
    }
    EXPECT_TRUE(host::StopHost());
    if (!previous.empty()) {
      EXPECT_EQ(ReadText(generation), ReadText(previous)) << generation;
    }
    previous = generation;
  }
  const std::string recorded = ReadText("gen1");
  EXPECT_NE(recorded.find("1 key F12 down\n1 shot shot-001.bmp\n"), std::string::npos) << recorded;
  EXPECT_EQ(recorded.find("shot-002"), std::string::npos) << recorded;
}

}  // namespace
