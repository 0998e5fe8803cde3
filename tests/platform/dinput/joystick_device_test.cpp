// The joystick device on the headless host: axis mapping, the state record, acquisition, properties, loss.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/testing/hooks.h"
#include "tests/platform/dinput/dinput_fixture.h"

namespace {

using testdinput::DirectInputTest;

DIPROPRANGE Range(DWORD object, LONG min, LONG max, DWORD how = DIPH_BYOFFSET) {
  return {.diph = {.dwSize = sizeof(DIPROPRANGE), .dwHeaderSize = sizeof(DIPROPHEADER), .dwObj = object, .dwHow = how},
          .lMin = min,
          .lMax = max};
}

DIPROPDWORD Zone(DWORD object, DWORD value, DWORD how = DIPH_BYOFFSET) {
  return {.diph = {.dwSize = sizeof(DIPROPDWORD), .dwHeaderSize = sizeof(DIPROPHEADER), .dwObj = object, .dwHow = how},
          .dwData = value};
}

using DeviceTest = DirectInputTest;

struct MappingCase {
  const char* what;
  bool setRange;
  LONG min;
  LONG max;
  DWORD deadZone;
  DWORD saturation;
  int physical;
  LONG expected;
};

TEST_F(DeviceTest, AxisMapsThroughRangeDeadZoneAndSaturation) {
  const MappingCase cases[] = {
      {"default range, far left", false, 0, 0, 0, 10000, -32768, 0},
      {"default range, centre", false, 0, 0, 0, 10000, 0, 32768},
      {"default range, far right", false, 0, 0, 0, 10000, 32767, 65535},
      {"range, far left", true, -1000, 1000, 0, 10000, -32768, -1000},
      {"range, centre", true, -1000, 1000, 0, 10000, 0, 0},
      {"range, half way right", true, -1000, 1000, 0, 10000, 16384, 500},
      {"range, far right", true, -1000, 1000, 0, 10000, 32767, 1000},
      {"dead zone 20 %, its right edge", true, -1000, 1000, 2000, 10000, 6553, 0},
      {"dead zone 20 %, its left edge", true, -1000, 1000, 2000, 10000, -6554, 0},
      {"dead zone 20 %, ramp at half travel", true, -1000, 1000, 2000, 10000, 16384, 375},
      {"dead zone 20 %, ramp at half travel left", true, -1000, 1000, 2000, 10000, -16385, -375},
      {"saturation 50 %, quarter travel", true, -1000, 1000, 0, 5000, 8192, 500},
      {"saturation 50 %, reached", true, -1000, 1000, 0, 5000, 16384, 1000},
      {"saturation 50 %, reached left", true, -1000, 1000, 0, 5000, -16385, -1000},
      {"dead zone up to the saturation, inside", true, -1000, 1000, 5000, 5000, 16383, 0},
      {"dead zone up to the saturation, beyond", true, -1000, 1000, 5000, 5000, 16384, 1000},
      {"screen calibration, half travel", true, -512, 512, 1000, 9000, 16384, 256},
      {"screen calibration, 80 % travel", true, -512, 512, 1000, 9000, 26214, 448},
      {"screen calibration, 90 % travel", true, -512, 512, 1000, 9000, 29491, 512},
      {"screen calibration, 90 % travel left", true, -512, 512, 1000, 9000, -29492, -512},
  };
  const int stick = testhooks::AttachJoystick(2, 0, 0);
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.what);
    IDirectInputDevice7A* device = OpenJoystick(0);
    ASSERT_NE(device, nullptr);
    if (c.setRange) {
      const DIPROPRANGE range = Range(DIJOFS_X, c.min, c.max);
      ASSERT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
    }
    const DIPROPDWORD deadZone = Zone(DIJOFS_X, c.deadZone);
    const DIPROPDWORD saturation = Zone(DIJOFS_X, c.saturation);
    ASSERT_EQ(device->SetProperty(DIPROP_DEADZONE, &deadZone.diph), DI_OK);
    ASSERT_EQ(device->SetProperty(DIPROP_SATURATION, &saturation.diph), DI_OK);
    ASSERT_TRUE(testhooks::SetJoystickAxis(stick, 0, c.physical));
    ASSERT_EQ(device->Acquire(), DI_OK);
    EXPECT_EQ(PollState(device).lX, c.expected);
  }
}

TEST_F(DeviceTest, RecordHoldsAxesPovsAndButtonsAndZeroForWhatTheStickLacks) {
  const int stick = testhooks::AttachJoystick(2, 2, 12);
  testhooks::SetJoystickAxis(stick, 0, 32767);
  testhooks::SetJoystickAxis(stick, 1, -32768);
  testhooks::SetJoystickHat(stick, 0, 9000);
  for (const int button : {0, 5, 11}) testhooks::SetJoystickButton(stick, button, true);
  IDirectInputDevice7A* device = OpenJoystick(0);
  ASSERT_EQ(device->Acquire(), DI_OK);
  const DIJOYSTATE state = PollState(device);
  EXPECT_EQ(state.lX, 65535);
  EXPECT_EQ(state.lY, 0);
  for (const LONG missing : {state.lZ, state.lRx, state.lRy, state.lRz, state.rglSlider[0], state.rglSlider[1]})
    EXPECT_EQ(missing, 0);
  EXPECT_EQ(state.rgdwPOV[0], 9000u);
  // A centred hat and the hats the stick does not have read centred, not north.
  for (int pov = 1; pov < 4; ++pov) EXPECT_EQ(state.rgdwPOV[pov], 0xFFFFFFFFu) << "POV " << pov;
  for (int button = 0; button < 32; ++button) {
    const bool down = button == 0 || button == 5 || button == 11;
    EXPECT_EQ(state.rgbButtons[button], down ? 0x80 : 0) << "button " << button;
  }
}

TEST_F(DeviceTest, WholeDevicePropertyReachesEveryAxisAndOffsetOnlyItsOwn) {
  const int stick = testhooks::AttachJoystick(6, 0, 0);
  for (int axis = 0; axis < 6; ++axis) testhooks::SetJoystickAxis(stick, axis, 32767);
  IDirectInputDevice7A* device = OpenJoystick(0);
  const DIPROPRANGE all = Range(0, -10, 10, DIPH_DEVICE);
  const DIPROPRANGE z = Range(DIJOFS_Z, 0, 100);
  ASSERT_EQ(device->SetProperty(DIPROP_RANGE, &all.diph), DI_OK);
  ASSERT_EQ(device->SetProperty(DIPROP_RANGE, &z.diph), DI_OK);
  ASSERT_EQ(device->Acquire(), DI_OK);
  const DIJOYSTATE state = PollState(device);
  EXPECT_EQ(state.lX, 10);
  EXPECT_EQ(state.lY, 10);
  EXPECT_EQ(state.lZ, 100);
  EXPECT_EQ(state.lRx, 10);
  EXPECT_EQ(state.lRy, 10);
  EXPECT_EQ(state.lRz, 10);
}

TEST_F(DeviceTest, ReadsNeedTheDeviceAcquiredAndLeaveTheRecordAloneWhenRefused) {
  const int stick = testhooks::AttachJoystick(2, 0, 4);
  IDirectInputDevice7A* device = OpenJoystick(0);
  DIJOYSTATE state;
  std::memset(&state, 0x5A, sizeof state);
  DIJOYSTATE untouched;
  std::memcpy(&untouched, &state, sizeof state);

  EXPECT_EQ(device->Poll(), DIERR_NOTACQUIRED);
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED);
  EXPECT_EQ(std::memcmp(&state, &untouched, sizeof state), 0);

  // Acquiring takes a reading: the state is there before the first poll.
  testhooks::SetJoystickAxis(stick, 0, -32768);
  EXPECT_EQ(device->Acquire(), DI_OK);
  EXPECT_EQ(device->Acquire(), DI_NOEFFECT);
  ASSERT_EQ(device->GetDeviceState(sizeof state, &state), DI_OK);
  EXPECT_EQ(state.lX, 0);
  EXPECT_EQ(device->GetDeviceState(sizeof state - 1, &state), DIERR_INVALIDPARAM);

  // The record is the state of the last poll.
  testhooks::SetJoystickAxis(stick, 0, 32767);
  ASSERT_EQ(device->GetDeviceState(sizeof state, &state), DI_OK);
  EXPECT_EQ(state.lX, 0);
  EXPECT_EQ(PollState(device).lX, 65535);

  EXPECT_EQ(device->Unacquire(), DI_OK);
  EXPECT_EQ(device->Unacquire(), DI_NOEFFECT);
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED);
}

TEST_F(DeviceTest, AcquireNeedsTheDataFormat) {
  testhooks::AttachJoystick(2, 0, 0);
  const DIDEVICEINSTANCEA found = testdinput::WalkJoysticks(input_).at(0);
  IDirectInputDevice7A* device = nullptr;
  ASSERT_EQ(
      input_->CreateDeviceEx(found.guidInstance, IID_IDirectInputDevice7A, reinterpret_cast<void**>(&device), nullptr),
      DI_OK);
  devices_.push_back(device);
  DIJOYSTATE state;
  EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM);
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_INVALIDPARAM);
  const DIDATAFORMAT other = {.dwSize = sizeof(DIDATAFORMAT), .dwFlags = DIDF_ABSAXIS, .dwDataSize = 272};
  EXPECT_EQ(device->SetDataFormat(&other), DIERR_INVALIDPARAM);
  EXPECT_EQ(device->SetDataFormat(nullptr), DIERR_INVALIDPARAM);
  EXPECT_EQ(device->SetDataFormat(&c_dfDIJoystick), DI_OK);
  EXPECT_EQ(device->Acquire(), DI_OK);
}

TEST_F(DeviceTest, SettingsAreRefusedWhileAcquired) {
  testhooks::AttachJoystick(2, 0, 0);
  IDirectInputDevice7A* device = OpenJoystick(0);
  const DIPROPRANGE range = Range(DIJOFS_X, -5, 5);
  const DIPROPDWORD deadZone = Zone(DIJOFS_Y, 1000);
  ASSERT_EQ(device->Acquire(), DI_OK);
  EXPECT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DIERR_ACQUIRED);
  EXPECT_EQ(device->SetProperty(DIPROP_DEADZONE, &deadZone.diph), DIERR_ACQUIRED);
  EXPECT_EQ(device->SetDataFormat(&c_dfDIJoystick), DIERR_ACQUIRED);
  EXPECT_EQ(device->SetCooperativeLevel(window_, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DIERR_ACQUIRED);
  ASSERT_EQ(device->Unacquire(), DI_OK);
  EXPECT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
  EXPECT_EQ(device->SetProperty(DIPROP_DEADZONE, &deadZone.diph), DI_OK);
}

TEST_F(DeviceTest, PropertyRecordsAreChecked) {
  testhooks::AttachJoystick(2, 0, 0);
  IDirectInputDevice7A* device = OpenJoystick(0);
  const GUID unknownProperty = {0x12345678, 0x1, 0x2, {0, 0, 0, 0, 0, 0, 0, 0}};
  struct Case {
    const char* what;
    const GUID* property;
    DIPROPRANGE range;  // a DIPROPDWORD fits in its first 20 bytes
    HRESULT expected;
  };
  auto zone = [](DWORD object, DWORD value, DWORD how = DIPH_BYOFFSET) {
    DIPROPRANGE record{};
    const DIPROPDWORD dword = Zone(object, value, how);
    std::memcpy(&record, &dword, sizeof dword);
    return record;
  };
  auto withSizes = [](DIPROPRANGE record, DWORD size, DWORD headerSize) {
    record.diph.dwSize = size;
    record.diph.dwHeaderSize = headerSize;
    return record;
  };
  const Case cases[] = {
      {"a good range", &DIPROP_RANGE, Range(DIJOFS_Y, -1, 1), DI_OK},
      {"a good dead zone", &DIPROP_DEADZONE, zone(DIJOFS_X, 10000), DI_OK},
      {"a good whole-device saturation", &DIPROP_SATURATION, zone(0, 0, DIPH_DEVICE), DI_OK},
      {"range with a DWORD record's size", &DIPROP_RANGE, withSizes(Range(DIJOFS_X, -1, 1), 20, 16),
       DIERR_INVALIDPARAM},
      {"dead zone with a range record's size", &DIPROP_DEADZONE, withSizes(zone(DIJOFS_X, 1), 24, 16),
       DIERR_INVALIDPARAM},
      {"wrong header size", &DIPROP_RANGE, withSizes(Range(DIJOFS_X, -1, 1), 24, 12), DIERR_INVALIDPARAM},
      {"empty range", &DIPROP_RANGE, Range(DIJOFS_X, 5, 5), DIERR_INVALIDPARAM},
      {"reversed range", &DIPROP_RANGE, Range(DIJOFS_X, 5, -5), DIERR_INVALIDPARAM},
      {"dead zone past 100 %", &DIPROP_DEADZONE, zone(DIJOFS_X, 10001), DIERR_INVALIDPARAM},
      {"saturation past 100 %", &DIPROP_SATURATION, zone(DIJOFS_Y, 10001), DIERR_INVALIDPARAM},
      {"unknown way of naming the object", &DIPROP_RANGE, Range(DIJOFS_X, -1, 1, 2), DIERR_INVALIDPARAM},
      {"whole device with an object", &DIPROP_RANGE, Range(DIJOFS_Y, -1, 1, DIPH_DEVICE), DIERR_INVALIDPARAM},
      {"offset inside a field", &DIPROP_RANGE, Range(2, -1, 1), DIERR_OBJECTNOTFOUND},
      {"an axis the stick lacks", &DIPROP_RANGE, Range(DIJOFS_Z, -1, 1), DIERR_OBJECTNOTFOUND},
      {"a slider", &DIPROP_DEADZONE, zone(24, 1), DIERR_OBJECTNOTFOUND},
      {"unknown property", &unknownProperty, zone(DIJOFS_X, 1), DIERR_INVALIDPARAM},
  };
  for (const Case& c : cases) EXPECT_EQ(device->SetProperty(*c.property, &c.range.diph), c.expected) << c.what;
  EXPECT_EQ(device->SetProperty(DIPROP_RANGE, nullptr), DIERR_INVALIDPARAM);
}

TEST_F(DeviceTest, CooperativeLevelIsExclusiveOrNotAndBackground) {
  testhooks::AttachJoystick(2, 0, 0);
  IDirectInputDevice7A* device = OpenJoystick(0);
  const struct {
    DWORD flags;
    HRESULT expected;
  } cases[] = {
      {DISCL_EXCLUSIVE | DISCL_BACKGROUND, DI_OK},
      {DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DI_OK},
      {DISCL_EXCLUSIVE, DIERR_INVALIDPARAM},
      {DISCL_BACKGROUND, DIERR_INVALIDPARAM},
      {DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DIERR_INVALIDPARAM},
      {DISCL_EXCLUSIVE | DISCL_BACKGROUND | 0x10, DIERR_INVALIDPARAM},
  };
  for (const auto& c : cases) EXPECT_EQ(device->SetCooperativeLevel(window_, c.flags), c.expected) << c.flags;
  EXPECT_EQ(device->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DIERR_INVALIDPARAM);
}

TEST_F(DeviceTest, PulledOutStickIsLostUntilOneOfItsModelComesBack) {
  const int stick = testhooks::AttachJoystick(2, 0, 2, "Stick A");
  IDirectInputDevice7A* device = OpenJoystick(0);
  const DIPROPRANGE range = Range(DIJOFS_X, -100, 100);
  ASSERT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
  testhooks::SetJoystickAxis(stick, 0, -32768);
  ASSERT_EQ(device->Acquire(), DI_OK);
  ASSERT_EQ(PollState(device).lX, -100);

  ASSERT_TRUE(testhooks::DetachJoystick(stick));
  DIJOYSTATE state;
  std::memset(&state, 0x5A, sizeof state);
  EXPECT_EQ(device->Poll(), DIERR_INPUTLOST);
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_INPUTLOST);
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_INPUTLOST) << "the loss is reported until acquired";
  EXPECT_EQ(state.lX, 0x5A5A5A5A);
  EXPECT_EQ(device->Acquire(), DIERR_INPUTLOST);

  const int other = testhooks::AttachJoystick(2, 0, 2, "Stick B");
  testhooks::SetJoystickAxis(other, 0, 32767);
  EXPECT_EQ(device->Acquire(), DIERR_INPUTLOST) << "a stick of another model is not taken";

  const int back = testhooks::AttachJoystick(2, 0, 2, "Stick A");
  testhooks::SetJoystickAxis(back, 0, 32767);
  testhooks::SetJoystickButton(back, 1, true);
  ASSERT_EQ(device->Acquire(), DI_OK);
  ASSERT_EQ(device->GetDeviceState(sizeof state, &state), DI_OK);
  EXPECT_EQ(state.lX, 100) << "the range set before the loss still holds";
  EXPECT_EQ(state.rgbButtons[1], 0x80);
  testhooks::SetJoystickAxis(back, 0, 0);
  EXPECT_EQ(PollState(device).lX, 0);
}

TEST_F(DeviceTest, UnacquiringALostDeviceEndsTheLossReport) {
  const int stick = testhooks::AttachJoystick(2, 0, 0);
  IDirectInputDevice7A* device = OpenJoystick(0);
  ASSERT_EQ(device->Acquire(), DI_OK);
  testhooks::DetachJoystick(stick);
  EXPECT_EQ(device->Poll(), DIERR_INPUTLOST);
  EXPECT_EQ(device->Unacquire(), DI_OK);
  DIJOYSTATE state;
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED);
}

}  // namespace
