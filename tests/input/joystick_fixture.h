// What the joystick tests share: the SDL host's joysticks under SDL's dummy video driver, and clean input state.
#pragma once

#include <gtest/gtest.h>

#include "platform/win32/win32_types.h"
#include "tests/platform/dinput/virtual_joystick.h"

namespace testjoystick {

// Puts the joystick globals back to their start values (JoystickFound and the error text included).
void ResetJoystickState();

// Resets the platform onto the headless host with SDL's joysticks, and the screen size to its start value.
class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the joystick as start-up does, sized from 1024 x 768, then sets the display's 800 x 600 for the reads.
  int StartAndSetDisplaySize();
  // The stick position along an axis (0 X, 1 Y) at which a read gives this JoyX or JoyY, found by bisection
  // through ReadJoystick; the stick is left there.
  int PositionFor(testsdl::VirtualJoystick& stick, int axis, int target);

  HWND window_ = nullptr;
};

}  // namespace testjoystick
