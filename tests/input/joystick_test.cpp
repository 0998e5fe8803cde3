// The joystick through the SDL host with virtual sticks: calibration, readings, directions, buttons, loss, faults.
#include "input/joystick.h"

#include <gtest/gtest.h>

#include <string>

#include "display/display.h"
#include "platform/testing/hooks.h"
#include "tests/input/joystick_fixture.h"

namespace {

using testjoystick::JoystickTest;
using testsdl::VirtualJoystick;

struct Directions {
  bool left, right, up, down;
};

void ExpectDirections(const Directions& expected) {
  EXPECT_EQ(JoyLeft, expected.left);
  EXPECT_EQ(JoyRight, expected.right);
  EXPECT_EQ(JoyUp, expected.up);
  EXPECT_EQ(JoyDown, expected.down);
}

TEST_F(JoystickTest, StartUpCalibratesFrom1024x768AndReadsSpanTheDisplayAt800x600) {
  VirtualJoystick stick(2, 11, 0);
  ASSERT_EQ(StartAndSetDisplaySize(), 1);
  EXPECT_NE(pDirectInput, nullptr);
  EXPECT_NE(pJoystick, nullptr);
  EXPECT_EQ(JoystickFound, 1u);
  EXPECT_STREQ(InputErrorText, "");
  // X runs -512..512 and Y -384..384; the central 10 % reads the centre and from 90 % on the end.
  const struct {
    const char* what;
    int x, y;
    int joyX, joyY;
    Directions directions;
  } cases[] = {
      {"centred", 0, 0, 400, 300, {false, false, false, false}},
      {"edge of the dead zone", 3276, -3277, 400, 300, {false, false, false, false}},
      {"half travel", 16384, 16384, 656, 492, {false, true, false, false}},
      {"half travel back", -16385, -16385, 144, 108, {true, false, false, false}},
      {"saturation at 90 %", 29491, 29491, 912, 684, {false, true, false, true}},
      {"full right and down", 32767, 32767, 912, 684, {false, true, false, true}},
      {"full left and up", -32768, -32768, -112, -84, {true, false, true, false}},
      {"saturation at 90 % back", -29492, -29492, -112, -84, {true, false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stick.SetAxis(0, c.x);
    stick.SetAxis(1, c.y);
    ReadJoystick();
    EXPECT_EQ(JoyX, c.joyX);
    EXPECT_EQ(JoyY, c.joyY);
    ExpectDirections(c.directions);
  }
}

TEST_F(JoystickTest, DirectionsNeedTheStickBeyondTheirThreshold) {
  VirtualJoystick stick(2, 0, 0);
  ASSERT_EQ(StartAndSetDisplaySize(), 1);
  // At 800 x 600: left below 200, right above 600, up below 100, down above 500 (a quarter of the width).
  const struct {
    int axis;
    int reading;
    Directions directions;
  } cases[] = {
      {0, 200, {false, false, false, false}}, {0, 199, {true, false, false, false}},
      {0, 600, {false, false, false, false}}, {0, 601, {false, true, false, false}},
      {1, 100, {false, false, false, false}}, {1, 99, {false, false, true, false}},
      {1, 500, {false, false, false, false}}, {1, 501, {false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.axis == 0 ? "JoyX " : "JoyY ") + std::to_string(c.reading));
    stick.SetAxis(0, 0);
    stick.SetAxis(1, 0);
    PositionFor(stick, c.axis, c.reading);
    ExpectDirections(c.directions);
  }
}

TEST_F(JoystickTest, ElevenButtonsAreRead) {
  VirtualJoystick stick(2, 12, 0);
  ASSERT_EQ(StartAndSetDisplaySize(), 1);
  for (int pressed = 0; pressed < 12; ++pressed) {
    for (int button = 0; button < 12; ++button) stick.SetButton(button, button == pressed);
    ReadJoystick();
    for (int n = 0; n < kJoyButtons; ++n) EXPECT_EQ(JoyButton[n], n == pressed) << "button " << pressed << " down";
  }
}

TEST_F(JoystickTest, UnpluggedStickKeepsTheLastReadingAndAReadTakesItBackWhenPluggedIn) {
  VirtualJoystick stick(2, 11, 0);
  ASSERT_EQ(StartAndSetDisplaySize(), 1);
  stick.SetAxis(0, 32767);
  stick.SetAxis(1, -32768);
  stick.SetButton(3, true);
  ReadJoystick();
  ASSERT_EQ(JoyX, 912);

  stick.Unplug();
  for (int read = 0; read < 3; ++read) {
    ReadJoystick();
    EXPECT_EQ(JoyX, 912);
    EXPECT_EQ(JoyY, -84);
    EXPECT_TRUE(JoyButton[3]);
    EXPECT_TRUE(JoyRight);
  }

  stick.Plug();
  stick.SetAxis(0, -32768);
  ReadJoystick();
  EXPECT_EQ(JoyX, -112) << "the read acquired the stick again, calibrated as before";
  EXPECT_EQ(JoyY, 300);
  EXPECT_FALSE(JoyButton[3]);
  stick.SetAxis(1, 32767);
  ReadJoystick();
  EXPECT_EQ(JoyY, 684);
}

TEST_F(JoystickTest, UnacquiredStickStaysFrozenUntilAcquiredAgain) {
  VirtualJoystick stick(2, 11, 0);
  ASSERT_EQ(StartAndSetDisplaySize(), 1);
  ReadJoystick();
  ASSERT_EQ(JoyX, 400);
  AcquireJoystick(0);
  stick.SetAxis(0, 32767);
  stick.SetButton(0, true);
  ReadJoystick();
  ReadJoystick();
  EXPECT_EQ(JoyX, 400);
  EXPECT_FALSE(JoyButton[0]);
  AcquireJoystick(1);
  ReadJoystick();
  EXPECT_EQ(JoyX, 912);
  EXPECT_TRUE(JoyButton[0]);
}

TEST_F(JoystickTest, TheFirstStickInTheWalkIsUsed) {
  VirtualJoystick first(2, 11, 0);
  VirtualJoystick second(2, 11, 0, true);
  ASSERT_EQ(StartAndSetDisplaySize(), 1);
  second.SetAxis(0, 32767);
  ReadJoystick();
  EXPECT_EQ(JoyX, 400);
  first.SetAxis(0, -32768);
  ReadJoystick();
  EXPECT_EQ(JoyX, -112);
}

TEST_F(JoystickTest, WithoutAStickStartUpFailsQuietlyAndTheOperationsDoNothing) {
  EXPECT_EQ(StartAndSetDisplaySize(), 0);
  EXPECT_NE(pDirectInput, nullptr) << "the input object stays until shutdown";
  EXPECT_EQ(pJoystick, nullptr);
  EXPECT_EQ(JoystickFound, 0u);
  EXPECT_STREQ(InputErrorText, "");
  JoyX = 123;
  AcquireJoystick(1);
  ReadJoystick();
  EXPECT_EQ(JoyX, 123);
  ShutdownDirectInput();
  ShutdownDirectInput();
  EXPECT_EQ(pDirectInput, nullptr);
  EXPECT_EQ(testhooks::LiveDirectInputObjects(), 0);
}

TEST_F(JoystickTest, EachFailedStepFailsStartUpAndCalibrationStepsLeaveTheirText) {
  VirtualJoystick stick(2, 11, 0);
  const struct {
    testhooks::Fault call;
    int skip;
    const char* text;
    bool inputObjectLeft;
    bool deviceLeft;
  } cases[] = {
      {testhooks::Fault::DirectInputCreateEx, 0, "", false, false},
      {testhooks::Fault::EnumDevices, 0, "", true, false},
      {testhooks::Fault::CreateDeviceEx, 0, "", true, false},
      {testhooks::Fault::InputDeviceSetCooperativeLevel, 0, "", true, true},
      {testhooks::Fault::SetDataFormat, 0, "", true, true},
      {testhooks::Fault::SetProperty, 0, "Calibrate X error", true, true},
      {testhooks::Fault::SetProperty, 1, "Calibrate Y error", true, true},
      {testhooks::Fault::SetProperty, 2, "Dead zone X error", true, true},
      {testhooks::Fault::SetProperty, 3, "Dead zone Y error", true, true},
      {testhooks::Fault::SetProperty, 4, "Saturation Error", true, true},
      {testhooks::Fault::SetProperty, 5, "Saturation Error", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(testhooks::FaultName(c.call)) + " after " + std::to_string(c.skip));
    testjoystick::ResetJoystickState();
    testhooks::FailCall(c.call, MakeHresult(0x80004005), testhooks::FailMode::Once, c.skip);
    EXPECT_EQ(InitDirectInput(window_), 0);
    EXPECT_STREQ(InputErrorText, c.text);
    EXPECT_EQ(pDirectInput != nullptr, c.inputObjectLeft);
    EXPECT_EQ(pJoystick != nullptr, c.deviceLeft);
    ShutdownDirectInput();
    EXPECT_EQ(pJoystick, nullptr);
    EXPECT_EQ(pDirectInput, nullptr);
    EXPECT_EQ(testhooks::LiveDirectInputObjects(), 0);
    testhooks::ClearFaults();
  }
}

TEST_F(JoystickTest, AFailedFirstAcquireStillStartsButReadsWaitForAcquireJoystick) {
  VirtualJoystick stick(2, 11, 0);
  testhooks::FailCall(testhooks::Fault::Acquire, MakeHresult(0x80004005));
  ASSERT_EQ(StartAndSetDisplaySize(), 1);
  stick.SetAxis(0, 32767);
  ReadJoystick();
  EXPECT_EQ(JoyX, 0);
  AcquireJoystick(1);
  ReadJoystick();
  EXPECT_EQ(JoyX, 912);
}

}  // namespace
