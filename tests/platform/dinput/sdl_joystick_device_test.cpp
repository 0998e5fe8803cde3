// The joystick device over the SDL host's joysticks, with SDL's virtual joysticks as the machine's devices.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/host/host_parts.h"
#include "platform/testing/hooks.h"
#include "tests/platform/dinput/dinput_fixture.h"
#include "tests/platform/dinput/virtual_joystick.h"

namespace {

using testdinput::WalkJoysticks;
using testsdl::VirtualJoystick;

class SdlDeviceTest : public testdinput::DirectInputTest {
 protected:
  void SetUp() override {
    DirectInputTest::SetUp();
    testhooks::ReplaceHost(nullptr, nullptr, host::MakeSdlJoysticks());
  }
};

TEST_F(SdlDeviceTest, WalkFollowsSdlsOrderGameControllersIncluded) {
  VirtualJoystick stick(2, 4, 0);
  VirtualJoystick controller(6, 11, 1, true);
  const auto found = WalkJoysticks(input_);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_FALSE(found[0].guidProduct == found[1].guidProduct);
  EXPECT_STRNE(found[0].tszProductName, "");

  IDirectInputDevice7A* first = OpenJoystick(0);
  IDirectInputDevice7A* second = OpenJoystick(1);
  ASSERT_EQ(first->Acquire(), DI_OK);
  ASSERT_EQ(second->Acquire(), DI_OK);
  controller.SetAxis(0, 32767);
  EXPECT_EQ(PollState(second).lX, 65535);
  EXPECT_EQ(PollState(first).lX, 32768);
}

TEST_F(SdlDeviceTest, AxesHatsAndButtonsArriveInOrder) {
  VirtualJoystick stick(6, 14, 2);
  IDirectInputDevice7A* device = OpenJoystick(0);
  ASSERT_EQ(device->Acquire(), DI_OK);
  for (int axis = 0; axis < 6; ++axis) stick.SetAxis(axis, -30000 + 10000 * axis);
  stick.SetButton(0, true);
  stick.SetButton(13, true);
  DIJOYSTATE state = PollState(device);
  const LONG axes[] = {state.lX, state.lY, state.lZ, state.lRx, state.lRy, state.lRz};
  for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(axes[axis], 32768 - 30000 + 10000 * axis) << "axis " << axis;
  for (int button = 0; button < 32; ++button)
    EXPECT_EQ(state.rgbButtons[button], button == 0 || button == 13 ? 0x80 : 0) << "button " << button;

  const struct {
    std::uint8_t directions;
    DWORD pov;
  } hats[] = {
      {SDL_HAT_CENTERED, 0xFFFFFFFF}, {SDL_HAT_UP, 0},       {SDL_HAT_RIGHTUP, 4500},   {SDL_HAT_RIGHT, 9000},
      {SDL_HAT_RIGHTDOWN, 13500},     {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000},
      {SDL_HAT_LEFTUP, 31500},
  };
  for (const auto& hat : hats) {
    stick.SetHat(0, hat.directions);
    state = PollState(device);
    EXPECT_EQ(state.rgdwPOV[0], hat.pov) << "SDL hat " << int{hat.directions};
    EXPECT_EQ(state.rgdwPOV[1], 0xFFFFFFFFu);
  }
}

TEST_F(SdlDeviceTest, UnpluggedStickIsLostAndTakenAgainWhenPluggedBackIn) {
  VirtualJoystick stick(2, 2, 0);
  IDirectInputDevice7A* device = OpenJoystick(0);
  ASSERT_EQ(device->Acquire(), DI_OK);
  stick.SetAxis(0, 32767);
  ASSERT_EQ(PollState(device).lX, 65535);

  stick.Unplug();
  DIJOYSTATE state;
  EXPECT_EQ(device->Poll(), DIERR_INPUTLOST);
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_INPUTLOST);
  EXPECT_EQ(device->Acquire(), DIERR_INPUTLOST);

  stick.Plug();
  stick.SetAxis(0, -32768);
  ASSERT_EQ(device->Acquire(), DI_OK);
  ASSERT_EQ(device->GetDeviceState(sizeof state, &state), DI_OK);
  EXPECT_EQ(state.lX, 0);
}

}  // namespace
