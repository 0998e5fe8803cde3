// The headless screen: the capture of presented frames, the input script's timing, a bad script, signals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/host/host_parts.h"
#include "platform/host/script/input_script.h"
#include "platform/testing/hooks.h"
#include "tests/platform/host/recording_sink.h"

namespace {

using Lines = std::vector<std::string>;

// A script file named by VANTEL_INPUT for the life of the fixture.
class ScriptFile : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("VANTEL_INPUT");
    std::remove(path_.c_str());
  }
  void UseScript(const char* text) {
    std::ofstream(path_) << text;
    setenv("VANTEL_INPUT", path_.c_str(), 1);
  }
  std::string path_ = ::testing::TempDir() + "vantel_input_script.txt";
};

host::Frame Frame16(const std::uint16_t* pixels, int width, int height, int pitch) {
  return {.pixels = pixels, .width = width, .height = height, .pitch = pitch, .bitsPerPixel = 16, .palette = nullptr};
}

using HeadlessScript = ScriptFile;

TEST_F(HeadlessScript, EventsOfFrameNArriveAfterTheNthPresent) {
  UseScript(
      "0 mouse 5 6\n"
      "0 key Esc down\n"
      "1 button left down\n"
      "3 char x\n"
      "3 close\n");
  std::unique_ptr<host::Screen> screen = host::MakeHeadlessScreen();
  ASSERT_NE(screen, nullptr);
  hosttest::RecordingSink sink;
  const std::uint16_t pixel = 0;
  const Lines expected[] = {
      {"mouse 5 6", "key 0x1B scan 0x01 down"},  // before the first present
      {"button left down"},                      // after the first
      {},                                        // after the second
      {"char x", "close"},                       // after the third
      {},
  };
  for (const Lines& lines : expected) {
    screen->PumpEvents(sink);
    EXPECT_EQ(sink.Take(), lines) << "after " << testhooks::LastScreen().presents << " presents";
    screen->PumpEvents(sink);
    EXPECT_TRUE(sink.Take().empty()) << "an event was delivered twice";
    screen->Present(Frame16(&pixel, 1, 1, 2));
  }
}

// Positions arrive kept on the picture, as the SDL screen keeps them, or on the window before there is one.
TEST_F(HeadlessScript, MousePositionsArriveKeptOnThePicture) {
  UseScript(
      "0 mouse -5 -7\n"
      "0 mouse 5000 5000\n"
      "1 mouse -5 -7\n"
      "1 mouse 5000 5000\n"
      "1 mouse 799 0\n");
  std::unique_ptr<host::Screen> screen = host::MakeHeadlessScreen();
  ASSERT_NE(screen, nullptr);
  hosttest::RecordingSink sink;
  ASSERT_TRUE(screen->OpenWindow("game", 1024, 768, {.width = 0, .height = 0, .argb = nullptr}));
  screen->PumpEvents(sink);
  EXPECT_EQ(sink.Take(), (Lines{"mouse 0 0", "mouse 1023 767"}));
  ASSERT_TRUE(screen->SetDisplayMode(800, 600, 16));
  const std::uint16_t pixel = 0;
  screen->Present(Frame16(&pixel, 1, 1, 2));
  screen->PumpEvents(sink);
  EXPECT_EQ(sink.Take(), (Lines{"mouse 0 0", "mouse 799 599", "mouse 799 0"}));
}

TEST_F(HeadlessScript, ABadLineStopsTheStartNamingFileLineAndFault) {
  UseScript("0 mouse 1 2\n# fine so far\n1 jump\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(host::MakeHeadlessScreen(), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "vantel: input script " + path_ +
                ", line 3: unknown event 'jump' (mouse, button, key, char, activate, deactivate, minimise, restore, "
                "joy, shot or close)\n");

  host::StopHost();
  setenv("VANTEL_HOST", "headless", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(host::StartHost());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("line 3"), std::string::npos);
  unsetenv("VANTEL_INPUT");
  EXPECT_TRUE(host::StartHost());
}

// A script that is not a regular file of a sane size stops the start at once, with a message saying why:
// a FIFO with no writer must not hang it, and a device or a huge file must not be read without end.
TEST_F(HeadlessScript, AScriptThatIsNoFileOrTooLargeStopsTheStart) {
  const std::string dir = path_ + ".dir";
  const std::string fifo = path_ + ".fifo";
  const std::string huge = path_ + ".huge";
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream{huge};
  ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(host::kMaxScriptBytes) + 1), 0);
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {.path = path_ + ".missing", .message = "cannot open it"},
      {.path = dir, .message = "it is a directory, not a file"},
      {.path = fifo, .message = "it is not a regular file"},
      {.path = "/dev/zero", .message = "it is not a regular file"},
      {.path = huge, .message = "it holds more than 64 MiB"},
  };
  for (const auto& c : cases) {
    setenv("VANTEL_INPUT", c.path.c_str(), 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(host::MakeHeadlessScreen(), nullptr) << c.path;
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(error.find("vantel: input script " + c.path + ": " + c.message), 0u) << error;
  }
  rmdir(dir.c_str());
  std::remove(fifo.c_str());
  std::remove(huge.c_str());
}

TEST_F(HeadlessScript, WithoutAScriptOneLineSaysHowTheRunEnds) {
  unsetenv("VANTEL_INPUT");
  ::testing::internal::CaptureStderr();
  EXPECT_NE(host::MakeHeadlessScreen(), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "vantel: headless with no VANTEL_INPUT script: the game runs until it is closed; Ctrl+C ends it\n");
  UseScript("0 close\n");
  ::testing::internal::CaptureStderr();
  EXPECT_NE(host::MakeHeadlessScreen(), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a script says how the run ends";
}

TEST(HostChoice, AnUnknownHostIsRefusedNamingTheHosts) {
  for (const char* kind : {"headles", "HEADLESS", "headless ", "SDL"}) {
    SCOPED_TRACE(kind);
    host::StopHost();
    setenv("VANTEL_HOST", kind, 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(host::StartHost());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("vantel: unknown VANTEL_HOST \"") + kind +
                                                            "\"; the hosts are sdl (the default) and headless\n");
  }
  setenv("VANTEL_HOST", "headless", 1);
  EXPECT_TRUE(host::StartHost());
}

TEST(HeadlessCapture, KeepsTheLastFrameWithRowsPacked) {
  std::unique_ptr<host::Screen> screen = host::MakeHeadlessScreen();
  const testhooks::ScreenCapture& capture = testhooks::LastScreen();
  EXPECT_EQ(capture.presents, 0);

  // 3 x 2 at 16 bits in rows of 8 bytes: the last 2 bytes of each row are padding.
  const std::uint16_t wide[] = {1, 2, 3, 0xDEAD, 4, 5, 6, 0xBEEF};
  screen->Present(Frame16(wide, 3, 2, 8));
  EXPECT_EQ(capture.presents, 1);
  EXPECT_EQ(capture.width, 3);
  EXPECT_EQ(capture.height, 2);
  EXPECT_EQ(capture.bitsPerPixel, 16);
  const std::uint8_t packed16[] = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0};
  EXPECT_EQ(capture.pixels, std::vector<std::uint8_t>(std::begin(packed16), std::end(packed16)));
  EXPECT_TRUE(capture.palette.empty());

  std::uint32_t palette[256] = {};
  palette[7] = 0x00123456;
  const std::uint8_t indexed[] = {7, 9, 0xAA, 0xAA, 8, 7, 0xAA, 0xAA};
  screen->Present({.pixels = indexed, .width = 2, .height = 2, .pitch = 4, .bitsPerPixel = 8, .palette = palette});
  EXPECT_EQ(capture.presents, 2);
  EXPECT_EQ(capture.bitsPerPixel, 8);
  EXPECT_EQ(capture.pixels, (std::vector<std::uint8_t>{7, 9, 8, 7}));
  ASSERT_EQ(capture.palette.size(), 256u);
  EXPECT_EQ(capture.palette[7], 0x00123456u);

  const std::uint32_t rgb[] = {0x00FF0000, 0x0000FF00};
  screen->Present({.pixels = rgb, .width = 2, .height = 1, .pitch = 8, .bitsPerPixel = 32, .palette = nullptr});
  EXPECT_EQ(capture.bitsPerPixel, 32);
  EXPECT_EQ(capture.pixels, (std::vector<std::uint8_t>{0, 0, 0xFF, 0, 0, 0xFF, 0, 0}));
  EXPECT_TRUE(capture.palette.empty());

  // A new screen starts a new capture.
  screen = host::MakeHeadlessScreen();
  EXPECT_EQ(testhooks::LastScreen().presents, 0);
  EXPECT_TRUE(testhooks::LastScreen().pixels.empty());
}

// A frame that marks its changed rows has only those copied, so the capture must still equal each frame
// presented; a new mode or a new shape is copied whole whatever the frame marks.
TEST(HeadlessCapture, FollowsFramesThatMarkTheirChangedRows) {
  std::unique_ptr<host::Screen> screen = host::MakeHeadlessScreen();
  const testhooks::ScreenCapture& capture = testhooks::LastScreen();
  const auto bytes = [](std::initializer_list<std::uint16_t> pixels) {
    std::vector<std::uint8_t> packed(2 * pixels.size());
    std::size_t at = 0;
    for (const std::uint16_t pixel : pixels) {
      packed[at++] = std::uint8_t(pixel);
      packed[at++] = std::uint8_t(pixel >> 8);
    }
    return packed;
  };
  const std::uint8_t bottomRow[] = {0, 1};
  const std::uint8_t noRow[] = {0, 0};

  const std::uint16_t first[] = {1, 2, 3, 4};
  screen->Present(Frame16(first, 2, 2, 4));
  const std::uint16_t second[] = {1, 2, 7, 7};
  host::Frame frame = Frame16(second, 2, 2, 4);
  frame.rowsChanged = bottomRow;
  screen->Present(frame);
  EXPECT_EQ(capture.pixels, bytes({1, 2, 7, 7}));

  ASSERT_TRUE(screen->SetDisplayMode(2, 2, 16));
  const std::uint16_t afterMode[] = {5, 5, 6, 6};
  frame = Frame16(afterMode, 2, 2, 4);
  frame.rowsChanged = noRow;
  screen->Present(frame);
  EXPECT_EQ(capture.pixels, bytes({5, 5, 6, 6}));

  const std::uint16_t narrow[] = {8, 9};
  frame = Frame16(narrow, 1, 2, 2);
  frame.rowsChanged = noRow;
  screen->Present(frame);
  EXPECT_EQ(capture.pixels, bytes({8, 9}));
}

// Marked rows are found many at a time and copied in runs, so marks at the ends of the frame, on either side
// of every eighth row and in runs across them must each leave the capture equal to the frame, whether the
// frame's rows are packed or padded.
TEST(HeadlessCapture, FollowsMarksAnywhereInATallFrame) {
  constexpr int kHeight = 19;
  const std::vector<std::vector<int>> markings = {
      {}, {0}, {7}, {8}, {kHeight - 1}, {6, 7, 8, 9}, {1, 3, 15, 16, 17, 18}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  for (const int pitch : {2, 4}) {
    std::unique_ptr<host::Screen> screen = host::MakeHeadlessScreen();
    const testhooks::ScreenCapture& capture = testhooks::LastScreen();
    const int stride = pitch / 2;
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kHeight * stride), 0);
    screen->Present(Frame16(pixels.data(), 1, kHeight, pitch));
    std::uint16_t value = 100;
    for (const std::vector<int>& marked : markings) {
      SCOPED_TRACE(testing::Message() << "pitch " << pitch << ", " << marked.size() << " rows marked");
      std::vector<std::uint8_t> rowsChanged(kHeight, 0);
      for (const int row : marked) {
        rowsChanged[static_cast<std::size_t>(row)] = 1;
        pixels[static_cast<std::size_t>(row * stride)] = ++value;
      }
      host::Frame frame = Frame16(pixels.data(), 1, kHeight, pitch);
      frame.rowsChanged = rowsChanged.data();
      screen->Present(frame);
      std::vector<std::uint8_t> expected;
      for (int row = 0; row < kHeight; ++row) {
        const std::uint16_t pixel = pixels[static_cast<std::size_t>(row * stride)];
        expected.insert(expected.end(), {std::uint8_t(pixel), std::uint8_t(pixel >> 8)});
      }
      EXPECT_EQ(capture.pixels, expected);
    }
  }
}

TEST(CloseSignals, SigintSigtermAndSighupBecomeOneCloseRequestOnEitherScreen) {
  using Maker = std::unique_ptr<host::Screen> (*)();
  for (Maker make : {&host::MakeHeadlessScreen, &host::MakeSdlScreen}) {
    std::unique_ptr<host::Screen> screen = make();
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(signal);
      hosttest::RecordingSink sink;
      std::raise(signal);
      screen->PumpEvents(sink);
      EXPECT_EQ(sink.Take(), Lines{"close"});
      screen->PumpEvents(sink);
      EXPECT_TRUE(sink.Take().empty());
    }
  }
}

TEST(CloseSignals, AnIgnoredSighupStaysIgnored) {
  std::signal(SIGHUP, SIG_IGN);
  std::unique_ptr<host::Screen> screen = host::MakeHeadlessScreen();
  hosttest::RecordingSink sink;
  std::raise(SIGHUP);
  screen->PumpEvents(sink);
  EXPECT_TRUE(sink.Take().empty()) << "a game started under nohup outlives its terminal";
  std::signal(SIGHUP, SIG_DFL);
}

}  // namespace
