// The joystick tests' fixture.
#include "tests/input/joystick_fixture.h"

#include "display/display.h"
#include "input/joystick.h"
#include "platform/host/host_parts.h"
#include "platform/testing/hooks.h"
#include "tests/platform/dinput/dinput_fixture.h"

namespace testjoystick {

void ResetJoystickState() {
  JoystickFound = 0;
  JoystickGuid = {};
  InputErrorText[0] = '\0';
  JoyX = JoyY = 0;
  JoyLeft = JoyRight = JoyUp = JoyDown = false;
  for (bool& button : JoyButton) button = false;
}

void JoystickTest::SetUp() {
  testhooks::ResetPlatform();
  testhooks::ReplaceHost(nullptr, nullptr, host::MakeSdlJoysticks());
  ResetJoystickState();
  ScreenWidth = 1024;
  ScreenHeight = 768;
  window_ = testdinput::MakeWindow();
  ASSERT_NE(window_, nullptr);
}

void JoystickTest::TearDown() {
  ShutdownDirectInput();
  EXPECT_EQ(testhooks::LiveDirectInputObjects(), 0);
  testhooks::ResetPlatform();
  ResetJoystickState();
  ScreenWidth = 1024;
  ScreenHeight = 768;
}

int JoystickTest::StartAndSetDisplaySize() {
  const int result = InitDirectInput(window_);
  ScreenWidth = 800;
  ScreenHeight = 600;
  return result;
}

int JoystickTest::PositionFor(testsdl::VirtualJoystick& stick, int axis, int target) {
  auto readingAt = [&](int position) {
    stick.SetAxis(axis, position);
    ReadJoystick();
    return axis == 0 ? JoyX : JoyY;
  };
  // The smallest position whose reading reaches the target; the reading rises with the position.
  int low = -32768;
  int high = 32767;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (readingAt(middle) < target)
      low = middle + 1;
    else
      high = middle;
  }
  EXPECT_EQ(readingAt(low), target) << "no stick position reads " << target;
  return low;
}

}  // namespace testjoystick
