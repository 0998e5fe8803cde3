// What the DirectInput tests share: a window, the input object, and devices for the attached joysticks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dinput/dinput.h"

namespace testdinput {

// A window of a class of its own, for the cooperative level.
HWND MakeWindow();

// The records the device walk reports, in order.
std::vector<DIDEVICEINSTANCEA> WalkJoysticks(IDirectInput7A* input, DWORD devType = DIDEVTYPE_JOYSTICK);

// Resets the platform onto the headless host and creates the input object; releases what is left afterwards.
class DirectInputTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A device for the joystick at this place in the walk, with its cooperative level and the joystick format set.
  IDirectInputDevice7A* OpenJoystick(int index);
  // The device's state after a poll that succeeds.
  DIJOYSTATE PollState(IDirectInputDevice7A* device);

  HWND window_ = nullptr;
  IDirectInput7A* input_ = nullptr;
  std::vector<IDirectInputDevice7A*> devices_;
};

}  // namespace testdinput
