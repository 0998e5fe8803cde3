// The headless host: the input script's timing, its joystick, a bad script, signals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/host/core/options.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/host_parts.h"
#include "platform/host/script/script_file.h"
#include "platform/testing/hooks.h"
#include "tests/platform/host/recording_sink.h"

namespace {

using Lines = std::vector<std::string>;

// The headless host under the variables set now; null when it cannot start.
std::shared_ptr<host::HeadlessHost> StartHeadless() {
  host::Options options;
  if (!host::ReadOptions(options)) return nullptr;
  return host::StartHeadlessHost(options);
}

// The screen of a new headless host, which it keeps alive.
std::shared_ptr<host::Screen> MakeHeadlessScreen() {
  const std::shared_ptr<host::HeadlessHost> headless = StartHeadless();
  if (!headless) return nullptr;
  return {headless, &headless->screen};
}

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
  std::shared_ptr<host::Screen> screen = MakeHeadlessScreen();
  ASSERT_NE(screen, nullptr);
  hosttest::RecordingSink sink;
  const std::uint16_t pixel = 0;
  const Lines expected[] = {
      {"mouse 5 6", "key 0x1B scan 0x01 down"},  // before the first present
      {"button left down"},                      // after the first
      {},                                        // after the second
      {"char x", "close"},                       // after the third
      {"close"},                                 // the script used up and one more present: the window closes
  };
  int presents = 0;
  for (const Lines& lines : expected) {
    screen->PumpEvents(sink);
    EXPECT_EQ(sink.Take(), lines) << "after " << presents << " presents";
    screen->PumpEvents(sink);
    EXPECT_TRUE(sink.Take().empty()) << "an event was delivered twice";
    screen->Present(Frame16(&pixel, 1, 1, 2));
    ++presents;
  }
}

// A used-up script ends the run: once its last line is delivered and the game has presented once more, the
// window is asked to close, with one line saying so. An empty script ends after the first present.
TEST_F(HeadlessScript, AUsedUpScriptClosesTheWindowAfterOneMorePresent) {
  const struct {
    const char* script;
    Lines firstPump;
    const char* said;
    int closingPresent;
  } cases[] = {
      {.script = "1 mouse 1 1\n",
       .firstPump = {},
       .said = "vantel: the input script ended at frame 1; closing the game\n",
       .closingPresent = 2},
      {.script = "",
       .firstPump = {},
       .said = "vantel: the input script ended at frame 0; closing the game\n",
       .closingPresent = 1},
      {.script = "# a comment\n0 mouse 2 2\n",
       .firstPump = {"mouse 2 2"},
       .said = "vantel: the input script ended at frame 0; closing the game\n",
       .closingPresent = 1},
  };
  const std::uint16_t pixel = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    UseScript(c.script);
    std::shared_ptr<host::Screen> screen = MakeHeadlessScreen();
    ASSERT_NE(screen, nullptr);
    hosttest::RecordingSink sink;
    screen->PumpEvents(sink);
    EXPECT_EQ(sink.Take(), c.firstPump);
    ::testing::internal::CaptureStderr();
    int presents = 0;
    Lines last;
    while (presents < 4 && (last.empty() || last.back() != "close")) {
      screen->Present(Frame16(&pixel, 1, 1, 2));
      ++presents;
      screen->PumpEvents(sink);
      last = sink.Take();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(last, Lines{"close"});
    EXPECT_EQ(presents, c.closingPresent);
    screen->Present(Frame16(&pixel, 1, 1, 2));
    screen->PumpEvents(sink);
    EXPECT_TRUE(sink.Take().empty()) << "one close only";
  }
}

// A minimised game presents nothing: each rest counts a frame, so the script's restore still comes.
TEST_F(HeadlessScript, WhileMinimisedEachRestCountsAFrame) {
  UseScript("1 minimise\n3 restore\n3 close\n");
  std::shared_ptr<host::Screen> screen = MakeHeadlessScreen();
  ASSERT_NE(screen, nullptr);
  hosttest::RecordingSink sink;
  EXPECT_FALSE(screen->RestWhileMinimised()) << "not minimised yet";
  const std::uint16_t pixel = 0;
  screen->Present(Frame16(&pixel, 1, 1, 2));
  screen->PumpEvents(sink);
  EXPECT_EQ(sink.Take(), Lines{"activate inactive minimised"});
  EXPECT_FALSE(screen->RestWhileMinimised()) << "frame 2: nothing due";
  EXPECT_TRUE(screen->RestWhileMinimised()) << "frame 3: the restore is due";
  screen->PumpEvents(sink);
  EXPECT_EQ(sink.Take(), (Lines{"activate active", "close"}));
  EXPECT_FALSE(screen->RestWhileMinimised()) << "restored: no rest";
}

// Positions arrive kept on the picture, as the SDL screen keeps them, or on the window before there is one.
TEST_F(HeadlessScript, MousePositionsArriveKeptOnThePicture) {
  UseScript(
      "0 mouse -5 -7\n"
      "0 mouse 5000 5000\n"
      "1 mouse -5 -7\n"
      "1 mouse 5000 5000\n"
      "1 mouse 799 0\n");
  std::shared_ptr<host::Screen> screen = MakeHeadlessScreen();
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

// The script moves the joysticks of its own host: a host made while another runs (as a replacement is) gets
// the script's joystick, and its later events, in its own joysticks and in no one else's.
TEST_F(HeadlessScript, JoystickEventsMoveTheirOwnHostsJoysticks) {
  UseScript("0 joy attach 2 1 0 Pad\n1 joy axis 1 -400\n1 joy button 0 down\n");
  const std::shared_ptr<host::HeadlessHost> first = StartHeadless();
  const std::shared_ptr<host::HeadlessHost> second = StartHeadless();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  hosttest::RecordingSink sink;
  const std::uint16_t pixel = 0;
  for (host::HeadlessHost* headless : {second.get(), first.get()}) {
    ASSERT_EQ(headless->joysticks.Count(), 1);
    host::JoystickReading reading{};
    const int id = headless->joysticks.IdAt(0);
    ASSERT_TRUE(headless->joysticks.Read(id, reading));
    EXPECT_EQ(reading.axes[1], 0);
    headless->screen.Present(Frame16(&pixel, 1, 1, 2));
    headless->screen.PumpEvents(sink);
    ASSERT_TRUE(headless->joysticks.Read(id, reading));
    EXPECT_EQ(reading.axes[1], -400);
    EXPECT_TRUE(reading.buttons[0]);
  }
}

// After the test hook has replaced the running headless host, the script's events reach the joysticks the
// game reads, not those of the host that went.
TEST_F(HeadlessScript, JoystickEventsReachTheJoysticksOfAReplacedHost) {
  UseScript("0 joy attach 2 1 0 Pad\n1 joy axis 0 1234\n2 joy detach\n");
  testhooks::ResetPlatform();
  testhooks::ResetPlatform();
  hosttest::RecordingSink sink;
  const std::uint16_t pixel = 0;
  host::Joysticks& joysticks = host::TheJoysticks();
  ASSERT_EQ(joysticks.Count(), 1);
  const int id = joysticks.IdAt(0);
  host::JoystickInfo info{};
  ASSERT_TRUE(joysticks.Describe(id, info));
  EXPECT_STREQ(info.name, "Pad");
  host::TheScreen().Present(Frame16(&pixel, 1, 1, 2));
  host::TheScreen().PumpEvents(sink);
  host::JoystickReading reading{};
  ASSERT_TRUE(joysticks.Read(id, reading));
  EXPECT_EQ(reading.axes[0], 1234);
  host::TheScreen().Present(Frame16(&pixel, 1, 1, 2));
  host::TheScreen().PumpEvents(sink);
  EXPECT_FALSE(joysticks.Read(id, reading));
  unsetenv("VANTEL_INPUT");
  testhooks::ResetPlatform();
}

TEST_F(HeadlessScript, ABadLineStopsTheStartNamingFileLineAndFault) {
  UseScript("0 mouse 1 2\n# fine so far\n1 jump\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MakeHeadlessScreen(), nullptr);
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
    EXPECT_EQ(MakeHeadlessScreen(), nullptr) << c.path;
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
  EXPECT_NE(MakeHeadlessScreen(), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "vantel: headless with no VANTEL_INPUT script: the game runs until it is closed; Ctrl+C ends it\n");
  UseScript("0 close\n");
  ::testing::internal::CaptureStderr();
  EXPECT_NE(MakeHeadlessScreen(), nullptr);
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

TEST(CloseSignals, SigintSigtermAndSighupBecomeOneCloseRequestOnEitherScreen) {
  using Maker = std::shared_ptr<host::Screen> (*)();
  const Maker makers[] = {&MakeHeadlessScreen, [] { return std::shared_ptr<host::Screen>(host::MakeSdlScreen({})); }};
  for (Maker make : makers) {
    std::shared_ptr<host::Screen> screen = make();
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
  std::shared_ptr<host::Screen> screen = MakeHeadlessScreen();
  hosttest::RecordingSink sink;
  std::raise(SIGHUP);
  screen->PumpEvents(sink);
  EXPECT_TRUE(sink.Take().empty()) << "a game started under nohup outlives its terminal";
  std::signal(SIGHUP, SIG_DFL);
}

}  // namespace
