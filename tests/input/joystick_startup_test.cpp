// The joystick at the game's start-up through WinMain: found and sized before the display mode, or absent.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "display/display.h"
#include "input/joystick.h"
#include "platform/host/host_parts.h"
#include "platform/testing/hooks.h"
#include "tests/input/joystick_fixture.h"
#include "tests/platform/dinput/virtual_joystick.h"
#include "tests/support/test_game.h"

namespace {

using testsdl::VirtualJoystick;

class JoystickStartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testhooks::ResetPlatform();
    testhooks::ReplaceHost(nullptr, nullptr, host::MakeSdlJoysticks());
    testgame::Reset();
    testjoystick::ResetJoystickState();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ScreenBpp = 16;
    QuitRequested = false;
    AppActive = false;
    JoystickPresent = false;
  }
  void TearDown() override {
    testgame::Reset();
    QuitRequested = false;
    JoystickPresent = false;
    testjoystick::ResetJoystickState();
    testhooks::ResetPlatform();
  }
};

TEST_F(JoystickStartUpTest, StickFoundAtStartUpSpansTheDisplayFromItsStartSize) {
  VirtualJoystick stick(2, 11, 0);
  stick.SetAxis(0, 32767);
  stick.SetAxis(1, 32767);
  int seen[2][2] = {};
  testgame::onDrawFrame = [&] {
    ReadJoystick();
    const int frame = testgame::drawFrameCalls - 1;
    seen[frame][0] = JoyX;
    seen[frame][1] = JoyY;
    stick.SetAxis(0, -32768);
    stick.SetAxis(1, -32768);
    QuitRequested = frame == 1;
  };
  EXPECT_EQ(testgame::RunWinMain(), 0);
  EXPECT_TRUE(JoystickPresent);
  EXPECT_EQ(seen[0][0], 912);
  EXPECT_EQ(seen[0][1], 684);
  EXPECT_EQ(seen[1][0], -112);
  EXPECT_EQ(seen[1][1], -84);
  EXPECT_EQ(pJoystick, nullptr) << "shutdown released the joystick";
  EXPECT_EQ(pDirectInput, nullptr);
}

TEST_F(JoystickStartUpTest, WithoutAStickTheGameRunsAndJoystickPresentStaysClear) {
  testgame::onDrawFrame = [] {
    ReadJoystick();
    QuitRequested = testgame::drawFrameCalls == 3;
  };
  EXPECT_EQ(testgame::RunWinMain(), 0);
  EXPECT_FALSE(JoystickPresent);
  EXPECT_EQ(testgame::drawFrameCalls, 3);
  EXPECT_TRUE(testhooks::MessageBoxesShown().empty());
  EXPECT_EQ(testhooks::LiveDirectInputObjects(), 0);
}

}  // namespace
