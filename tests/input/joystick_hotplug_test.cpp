// A joystick plugged in after start-up: ReadJoystick takes it up within a second, calibrated with the start-up
// ranges, reads a pulled-out one as lost and takes up the next one plugged in; JoystickPresent follows. On the
// headless host from a script, and on the SDL host with a virtual joystick on the real clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/app_state.h"
#include "display/display.h"
#include "input/joystick.h"
#include "platform/host/host.h"
#include "platform/testing/hooks.h"
#include "tests/input/joystick_fixture.h"
#include "tests/platform/dinput/dinput_fixture.h"
#include "tests/platform/host/recording_sink.h"

namespace {

constexpr int kFrameMs = 16;
constexpr int kLookMs = 1000;

class JoystickHotPlugScript : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(path_) << "30 joy attach 2 11 0 Pad A\n30 joy axis 0 32767\n30 joy axis 1 32767\n"
                            "200 joy detach\n"
                            "260 joy attach 2 11 0 Pad B\n260 joy axis 0 -32768\n260 joy axis 1 -32768\n";
    setenv("VANTEL_INPUT", path_.c_str(), 1);
    testhooks::ResetPlatform();
    testjoystick::ResetJoystickState();
    JoystickPresent = false;
    ScreenWidth = 1024;
    ScreenHeight = 768;
  }
  void TearDown() override {
    ShutdownDirectInput();
    unsetenv("VANTEL_INPUT");
    testhooks::ResetPlatform();
    testjoystick::ResetJoystickState();
    JoystickPresent = false;
    std::remove(path_.c_str());
  }
  // One frame of the game: the clock moves on, a present lets the script's events of the frame through, and
  // the game reads the joystick.
  void Frame(int frame) {
    testhooks::SetClock(kStart + static_cast<std::uint64_t>(frame) * kFrameMs);
    const std::uint16_t pixel = 0;
    host::TheScreen().Present(
        {.pixels = &pixel, .width = 1, .height = 1, .pitch = 2, .bitsPerPixel = 16, .palette = nullptr});
    host::TheScreen().PumpEvents(sink_);
    ReadJoystick();
  }

  static constexpr std::uint64_t kStart = 5'000'000;
  std::string path_ = ::testing::TempDir() + "vantel_joystick_hotplug.txt";
  hosttest::RecordingSink sink_;
};

TEST_F(JoystickHotPlugScript, AttachedLaterDetachedAndAnotherAttachedEachReadWithinASecond) {
  HWND window = testdinput::MakeWindow();
  ASSERT_NE(window, nullptr);
  testhooks::SetClock(kStart);
  JoystickPresent = InitDirectInput(window) != 0;
  ASSERT_FALSE(JoystickPresent) << "no joystick before frame 30";
  ScreenWidth = 800;
  ScreenHeight = 600;
  const struct {
    const char* what;
    int pluggedAt;
    int lastFrame;
    bool present;
    int joyX, joyY;
  } phases[] = {
      {"attached at frame 30, at the far corner", 30, 199, true, 912, 684},
      {"pulled out: lost, the last reading stays", 200, 259, false, 912, 684},
      {"another model attached, at the near corner", 260, 400, true, -112, -84},
  };
  int frame = 1;
  for (const auto& phase : phases) {
    SCOPED_TRACE(phase.what);
    int seenAt = -1;
    for (; frame <= phase.lastFrame; ++frame) {
      Frame(frame);
      if (frame < phase.pluggedAt) continue;
      const bool reads = JoystickPresent == phase.present && JoyX == phase.joyX && JoyY == phase.joyY;
      if (seenAt < 0 && reads) seenAt = frame;
      if (seenAt >= 0) {
        EXPECT_TRUE(reads) << "frame " << frame;
      }
    }
    ASSERT_GE(seenAt, 0);
    EXPECT_LE((seenAt - phase.pluggedAt) * kFrameMs, kLookMs + kFrameMs) << "seen at frame " << seenAt;
  }
  EXPECT_TRUE(JoyLeft && JoyUp);
}

TEST_F(JoystickHotPlugScript, AWalkThatFailsIsTriedAgainOnlyASecondLater) {
  HWND window = testdinput::MakeWindow();
  ASSERT_NE(window, nullptr);
  testhooks::SetClock(kStart);
  ASSERT_EQ(InitDirectInput(window), 0);
  ScreenWidth = 800;
  ScreenHeight = 600;
  // The first look, a second after start-up (frame 63, 1008 ms), fails; the next may come only at 2008 ms.
  testhooks::FailCall(testhooks::Fault::EnumDevices, DIERR_INVALIDPARAM);
  int takenAt = -1;
  for (int frame = 1; frame <= 200 && takenAt < 0; ++frame) {
    Frame(frame);
    if (pJoystick != nullptr) takenAt = frame;
  }
  EXPECT_EQ(takenAt, 126) << "2016 ms, the first frame a second after the failed look";
  EXPECT_EQ(JoyX, 912);
}

using testjoystick::JoystickTest;
using testsdl::VirtualJoystick;

// Reads every 10 ms until the reading is (joyX, joyY) or `limitMs` pass; the milliseconds it took, or -1.
int MsUntilRead(int joyX, int joyY, int limitMs, const std::function<void(int)>& at = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const int elapsed = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    if (at) at(elapsed);
    ReadJoystick();
    if (JoyX == joyX && JoyY == joyY) return elapsed;
    if (elapsed > limitMs) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST_F(JoystickTest, AVirtualStickPluggedInHalfASecondAfterStartIsReadWithinASecondAndAHalf) {
  testhooks::UseRealClock();
  JoystickPresent = StartAndSetDisplaySize() != 0;
  ASSERT_FALSE(JoystickPresent);
  std::unique_ptr<VirtualJoystick> stick;
  const int tookMs = MsUntilRead(912, 684, 1500, [&](int elapsed) {
    if (elapsed < 500 || stick) return;
    stick = std::make_unique<VirtualJoystick>(2, 11, 0);
    stick->SetAxis(0, 32767);
    stick->SetAxis(1, 32767);
  });
  EXPECT_GE(tookMs, 500);
  EXPECT_LE(tookMs, 1500);
  EXPECT_TRUE(JoystickPresent);

  stick.reset();
  ReadJoystick();
  EXPECT_FALSE(JoystickPresent) << "pulled out";
  EXPECT_EQ(JoyX, 912) << "the last reading stays";
  VirtualJoystick pad(4, 11, 1, true);
  pad.SetAxis(0, -32768);
  pad.SetAxis(1, -32768);
  const int replacedMs = MsUntilRead(-112, -84, 1500);
  EXPECT_GE(replacedMs, 0) << "another model plugged in takes the place of the one pulled out";
  EXPECT_LE(replacedMs, kLookMs + 100);
  EXPECT_TRUE(JoystickPresent);
  JoystickPresent = false;
}

}  // namespace
