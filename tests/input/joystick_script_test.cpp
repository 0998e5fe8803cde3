// The joystick driven by an input script on the headless host: found at start-up, read through the same
// calibration as a real stick, its buttons, and its detachment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "display/display.h"
#include "input/joystick.h"
#include "platform/host/host.h"
#include "platform/testing/hooks.h"
#include "tests/input/joystick_fixture.h"
#include "tests/platform/dinput/dinput_fixture.h"
#include "tests/platform/host/recording_sink.h"

namespace {

constexpr char kScript[] =
    "0 joy attach 2 11 0 Script Pad\n"
    "1 joy axis 0 -32768\n1 joy axis 1 -32768\n"
    "2 joy axis 0 32767\n2 joy axis 1 32767\n"
    "3 joy axis 0 0\n3 joy axis 1 0\n"
    "4 joy button 0 down\n4 joy button 10 down\n"
    "5 joy button 0 up\n5 joy axis 0 16384\n"
    "6 joy detach\n";

class JoystickScript : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(path_) << kScript;
    setenv("VANTEL_INPUT", path_.c_str(), 1);
    testhooks::ResetPlatform();
    testjoystick::ResetJoystickState();
    ScreenWidth = 1024;
    ScreenHeight = 768;
  }
  void TearDown() override {
    ShutdownDirectInput();
    unsetenv("VANTEL_INPUT");
    testhooks::ResetPlatform();
    testjoystick::ResetJoystickState();
    std::remove(path_.c_str());
  }
  // One present, then the events that it lets through.
  void NextFrame() {
    const std::uint16_t pixel = 0;
    host::TheScreen().Present(
        {.pixels = &pixel, .width = 1, .height = 1, .pitch = 2, .bitsPerPixel = 16, .palette = nullptr});
    host::TheScreen().PumpEvents(sink_);
  }

  std::string path_ = ::testing::TempDir() + "vantel_joystick_script.txt";
  hosttest::RecordingSink sink_;
};

TEST_F(JoystickScript, ReadsFollowTheScriptFromAttachToDetach) {
  HWND window = testdinput::MakeWindow();
  ASSERT_NE(window, nullptr);
  // The stick of frame 0 is there before the first present, so start-up finds and calibrates it.
  ASSERT_EQ(InitDirectInput(window), 1);
  ScreenWidth = 800;
  ScreenHeight = 600;
  const struct {
    const char* what;
    int joyX, joyY;
    bool left, right, up, down, button0, button10;
  } frames[] = {
      {"full left and up", -112, -84, true, false, true, false, false, false},
      {"full right and down", 912, 684, false, true, false, true, false, false},
      {"centred", 400, 300, false, false, false, false, false, false},
      {"two buttons down", 400, 300, false, false, false, false, true, true},
      {"one let go, half right", 656, 300, false, true, false, false, false, true},
      {"detached: the last reading stays", 656, 300, false, true, false, false, false, true},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.what);
    NextFrame();
    ReadJoystick();
    EXPECT_EQ(JoyX, f.joyX);
    EXPECT_EQ(JoyY, f.joyY);
    EXPECT_EQ(JoyLeft, f.left);
    EXPECT_EQ(JoyRight, f.right);
    EXPECT_EQ(JoyUp, f.up);
    EXPECT_EQ(JoyDown, f.down);
    EXPECT_EQ(JoyButton[0], f.button0);
    EXPECT_EQ(JoyButton[10], f.button10);
    for (int n = 1; n < 10; ++n) EXPECT_FALSE(JoyButton[n]) << n;
  }
}

}  // namespace
