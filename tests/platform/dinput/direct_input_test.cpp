// The input object on the headless host: creation, the device walk, device creation, lifetimes, armed faults.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/testing/hooks.h"
#include "tests/platform/dinput/dinput_fixture.h"

namespace {

using testdinput::DirectInputTest;
using testdinput::WalkJoysticks;

bool SameGuid(const GUID& a, const GUID& b) { return a == b; }

TEST(DirectInputCreate, RefusesOtherVersionsInterfacesAndOuterObjects) {
  testhooks::ResetPlatform();
  int outer = 0;
  const struct {
    const char* what;
    DWORD version;
    const GUID* iid;
    IUnknown* outer;
    HRESULT expected;
  } cases[] = {
      {"version 7", DIRECTINPUT_VERSION, &IID_IDirectInput7A, nullptr, DI_OK},
      {"version 8", 0x0800, &IID_IDirectInput7A, nullptr, DIERR_INVALIDPARAM},
      {"version 5", 0x0500, &IID_IDirectInput7A, nullptr, DIERR_INVALIDPARAM},
      {"a device's interface", DIRECTINPUT_VERSION, &IID_IDirectInputDevice7A, nullptr, DIERR_NOINTERFACE},
      {"an outer object", DIRECTINPUT_VERSION, &IID_IDirectInput7A, reinterpret_cast<IUnknown*>(&outer),
       DIERR_INVALIDPARAM},
  };
  for (const auto& c : cases) {
    void* object = &outer;
    EXPECT_EQ(DirectInputCreateEx(nullptr, c.version, *c.iid, &object, c.outer), c.expected) << c.what;
    EXPECT_EQ(object != nullptr, c.expected == DI_OK) << c.what;
    if (object != nullptr) static_cast<IDirectInput7A*>(object)->Release();
  }
  EXPECT_EQ(DirectInputCreateEx(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput7A, nullptr, nullptr),
            DIERR_INVALIDPARAM);
  EXPECT_EQ(testhooks::LiveDirectInputObjects(), 0);
}

using InputTest = DirectInputTest;

TEST_F(InputTest, WalkReportsTheAttachedJoysticksInOrder) {
  EXPECT_TRUE(WalkJoysticks(input_).empty());
  testhooks::AttachJoystick(2, 0, 4, "Pad");
  testhooks::AttachJoystick(6, 1, 12, "Wheel");
  testhooks::AttachJoystick(2, 0, 4, "Pad");
  const auto found = WalkJoysticks(input_);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_STREQ(found[0].tszProductName, "Pad");
  EXPECT_STREQ(found[1].tszProductName, "Wheel");
  EXPECT_STREQ(found[2].tszInstanceName, "Pad");
  for (const DIDEVICEINSTANCEA& record : found) {
    EXPECT_EQ(record.dwSize, sizeof(DIDEVICEINSTANCEA));
    EXPECT_EQ(record.dwDevType, DIDEVTYPE_JOYSTICK);
  }
  EXPECT_FALSE(SameGuid(found[0].guidInstance, found[2].guidInstance)) << "each joystick has its own instance";
  EXPECT_TRUE(SameGuid(found[0].guidProduct, found[2].guidProduct)) << "one model, one product";
  EXPECT_FALSE(SameGuid(found[0].guidProduct, found[1].guidProduct));

  EXPECT_EQ(WalkJoysticks(input_, 0).size(), 3u) << "type 0 is every device";
  EXPECT_TRUE(WalkJoysticks(input_, 2).empty()) << "there are no devices of other types";
}

TEST_F(InputTest, WalkEndsWhenTheCallbackStops) {
  testhooks::AttachJoystick(2, 0, 0, "First");
  testhooks::AttachJoystick(2, 0, 0, "Second");
  std::string seen;
  auto stopAtFirst = [](const DIDEVICEINSTANCEA* instance, LPVOID context) -> BOOL {
    *static_cast<std::string*>(context) += instance->tszProductName;
    return DIENUM_STOP;
  };
  EXPECT_EQ(input_->EnumDevices(DIDEVTYPE_JOYSTICK, stopAtFirst, &seen, DIEDFL_ATTACHEDONLY), DI_OK);
  EXPECT_EQ(seen, "First");
  EXPECT_EQ(input_->EnumDevices(DIDEVTYPE_JOYSTICK, nullptr, nullptr, DIEDFL_ATTACHEDONLY), DIERR_INVALIDPARAM);
}

TEST_F(InputTest, CreateDeviceNeedsAnAttachedJoysticksInstanceAndTheDeviceInterface) {
  const int stick = testhooks::AttachJoystick(2, 0, 0);
  const GUID instance = WalkJoysticks(input_).at(0).guidInstance;
  const GUID notOurs = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
  int outer = 0;
  void* device = &outer;
  EXPECT_EQ(input_->CreateDeviceEx(instance, IID_IDirectInput7A, &device, nullptr), DIERR_NOINTERFACE);
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(input_->CreateDeviceEx(instance, IID_IDirectInputDevice7A, &device, reinterpret_cast<IUnknown*>(&outer)),
            DIERR_INVALIDPARAM);
  EXPECT_EQ(input_->CreateDeviceEx(notOurs, IID_IDirectInputDevice7A, &device, nullptr), DIERR_DEVICENOTREG);
  EXPECT_EQ(input_->CreateDeviceEx(instance, IID_IDirectInputDevice7A, nullptr, nullptr), DIERR_INVALIDPARAM);
  testhooks::DetachJoystick(stick);
  EXPECT_EQ(input_->CreateDeviceEx(instance, IID_IDirectInputDevice7A, &device, nullptr), DIERR_DEVICENOTREG);
  EXPECT_EQ(device, nullptr);
}

TEST_F(InputTest, ObjectsLiveUntilTheirLastReleaseAndDevicesOutliveTheInputObject) {
  const int stick = testhooks::AttachJoystick(2, 0, 0);
  IDirectInputDevice7A* device = OpenJoystick(0);
  EXPECT_EQ(testhooks::LiveDirectInputObjects(), 2);
  EXPECT_EQ(device->AddRef(), 2u);
  EXPECT_EQ(device->Release(), 1u);
  EXPECT_EQ(input_->Release(), 0u);
  input_ = nullptr;
  EXPECT_EQ(testhooks::LiveDirectInputObjects(), 1);
  testhooks::SetJoystickAxis(stick, 0, 32767);
  ASSERT_EQ(device->Acquire(), DI_OK);
  EXPECT_EQ(PollState(device).lX, 65535);
  EXPECT_EQ(device->Release(), 0u);
  devices_.clear();
  EXPECT_EQ(testhooks::LiveDirectInputObjects(), 0);
}

TEST_F(InputTest, ArmedFaultsFailEachCallWithTheirResult) {
  testhooks::AttachJoystick(2, 0, 0);
  const GUID instance = WalkJoysticks(input_).at(0).guidInstance;
  IDirectInputDevice7A* device = OpenJoystick(0);
  const DIPROPDWORD zone = {
      .diph = {.dwSize = sizeof(DIPROPDWORD), .dwHeaderSize = sizeof(DIPROPHEADER), .dwObj = 0, .dwHow = DIPH_BYOFFSET},
      .dwData = 1000};
  auto noop = [](const DIDEVICEINSTANCEA*, LPVOID) -> BOOL { return DIENUM_CONTINUE; };
  const struct {
    testhooks::Fault call;
    std::function<HRESULT()> run;
  } cases[] = {
      {testhooks::Fault::DirectInputCreateEx,
       [] {
         void* object = nullptr;
         const HRESULT result = DirectInputCreateEx(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput7A, &object, nullptr);
         if (object != nullptr) static_cast<IDirectInput7A*>(object)->Release();
         return result;
       }},
      {testhooks::Fault::EnumDevices, [&] { return input_->EnumDevices(DIDEVTYPE_JOYSTICK, noop, nullptr, DIEDFL_ATTACHEDONLY); }},
      {testhooks::Fault::CreateDeviceEx,
       [&] {
         void* created = nullptr;
         const HRESULT result = input_->CreateDeviceEx(instance, IID_IDirectInputDevice7A, &created, nullptr);
         if (created != nullptr) static_cast<IDirectInputDevice7A*>(created)->Release();
         return result;
       }},
      {testhooks::Fault::InputDeviceSetCooperativeLevel,
       [&] { return device->SetCooperativeLevel(window_, DISCL_EXCLUSIVE | DISCL_BACKGROUND); }},
      {testhooks::Fault::SetDataFormat, [&] { return device->SetDataFormat(&c_dfDIJoystick); }},
      {testhooks::Fault::SetProperty, [&] { return device->SetProperty(DIPROP_DEADZONE, &zone.diph); }},
      {testhooks::Fault::Acquire, [&] { return device->Acquire(); }},
  };
  constexpr HRESULT kArmed = MakeHresult(0x80004005);
  for (const auto& c : cases) {
    testhooks::FailCall(c.call, kArmed, testhooks::FailMode::Once, 1);
    EXPECT_EQ(c.run(), DI_OK) << c.call << ": the skipped call succeeds";
    device->Unacquire();
    EXPECT_EQ(c.run(), kArmed) << c.call;
    EXPECT_EQ(c.run(), DI_OK) << c.call << ": armed once, fails once";
    device->Unacquire();
  }
  EXPECT_EQ(testhooks::LiveDirectInputObjects(), 2) << "the failed calls created nothing, the others released theirs";
  testhooks::FailCall(testhooks::Fault::Acquire, kArmed);
  ASSERT_EQ(device->Acquire(), kArmed);
  DIJOYSTATE state;
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED) << "the failed Acquire acquired nothing";
}

}  // namespace
