// Quick taps in the demonstration game: each F12 pressed and released within one turn of the loop writes
// screen.bmp, and an Esc tap ends the game, from the machine's events and from a headless input script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/demo/demo_game.h"
#include "platform/testing/hooks.h"
#include "tests/support/scripted_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Both key edges go out in one call, so the key is up again before the loop looks at it; code that
// checks only whether the key is held now would miss the tap.
void Tap(host::EventSink& sink, int virtualKey) {
  sink.KeyChanged({.virtualKey = virtualKey, .scanCode = 0, .down = true, .repeat = false});
  sink.KeyChanged({.virtualKey = virtualKey, .scanCode = 0, .down = false, .repeat = false});
}

class DemoTapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The link must be made before the directory changes, since fs::absolute resolves against the
    // current one. The game then finds its data by relative path, while screen.bmp lands in the
    // temporary directory.
    fs::create_directory_symlink(fs::absolute("data"), dir_.Path() / "data");
    cwd_.emplace(dir_.Path());
    testhooks::ResetPlatform();
  }
  void TearDown() override {
    unsetenv("VANTEL_INPUT");
    testhooks::ResetPlatform();
    cwd_.reset();
  }

  static int RunDemo() {
    static char commandLine[] = "";
    return WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL);
  }

  testfiles::TempDir dir_;
  std::optional<testfiles::WorkingDirectory> cwd_;
};

TEST_F(DemoTapsTest, EachF12TapWritesTheScreenAndAnEscTapEndsTheGame) {
  constexpr int kTaps = 8;
  int written = 0;
  int lastPump = 0;
  testscreen::Install([&](host::EventSink& sink, int pump) {
    lastPump = pump;
    if (pump % 10 != 0) return;
    // The check at pump 20 finds the shot of the tap at pump 10, and the one at pump 90 that of
    // pump 80, which makes eight. Removing the file each time means a count proves a new write.
    if (pump > 10 && fs::exists("screen.bmp")) ++written;
    fs::remove("screen.bmp");
    Tap(sink, pump <= 10 * kTaps ? VK_F12 : VK_ESCAPE);
  });
  EXPECT_EQ(RunDemo(), 0);
  EXPECT_EQ(written, kTaps);
  EXPECT_EQ(lastPump, 10 * kTaps + 10 + 1) << "the Esc tap ended the game in its own turn";
  EXPECT_FALSE(fs::exists("screen.bmp")) << "the Esc tap took no shot, and no turn after a tap did";
}

TEST_F(DemoTapsTest, TapsOnOneFrameOfAHeadlessScriptActAsHeldKeys) {
  std::ofstream("taps.txt") << "1 mouse 100 300\n3 key F12 down\n3 key F12 up\n6 key Esc down\n6 key Esc up\n"
                               "300 close\n";
  // The variable is set before the platform reset, and TearDown clears it before its own reset, so
  // the script does not reach a later test.
  setenv("VANTEL_INPUT", "taps.txt", 1);
  testhooks::ResetPlatform();
  EXPECT_EQ(RunDemo(), 0);
  EXPECT_TRUE(fs::exists("screen.bmp")) << "the F12 tap wrote the screen";
  EXPECT_LT(testhooks::LastScreen().presents, 20) << "the Esc tap ended the game, not the close at frame 300";
}

}  // namespace
