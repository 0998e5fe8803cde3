// The DirectInput tests' shared window, input object and devices.
#include "tests/platform/dinput/dinput_fixture.h"

#include "platform/testing/hooks.h"
#include "platform/win32/window.h"

namespace testdinput {
namespace {

BOOL Collect(const DIDEVICEINSTANCEA* instance, LPVOID context) {
  static_cast<std::vector<DIDEVICEINSTANCEA>*>(context)->push_back(*instance);
  return DIENUM_CONTINUE;
}

}  // namespace

HWND MakeWindow() {
  const WNDCLASSA windowClass = {.style = 0,
                                 .lpfnWndProc = DefWindowProcA,
                                 .cbClsExtra = 0,
                                 .cbWndExtra = 0,
                                 .hInstance = nullptr,
                                 .hIcon = nullptr,
                                 .hCursor = nullptr,
                                 .hbrBackground = nullptr,
                                 .lpszMenuName = nullptr,
                                 .lpszClassName = "input-test"};
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, "input-test", "input-test", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
}

std::vector<DIDEVICEINSTANCEA> WalkJoysticks(IDirectInput7A* input, DWORD devType) {
  std::vector<DIDEVICEINSTANCEA> found;
  EXPECT_EQ(input->EnumDevices(devType, Collect, &found, DIEDFL_ATTACHEDONLY), DI_OK);
  return found;
}

void DirectInputTest::SetUp() {
  testhooks::ResetPlatform();
  window_ = MakeWindow();
  ASSERT_NE(window_, nullptr);
  ASSERT_EQ(
      DirectInputCreateEx(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput7A, reinterpret_cast<void**>(&input_), nullptr),
      DI_OK);
}

void DirectInputTest::TearDown() {
  for (IDirectInputDevice7A* device : devices_) device->Release();
  if (input_ != nullptr) input_->Release();
  EXPECT_EQ(testhooks::LiveDirectInputObjects(), 0);
  testhooks::ResetPlatform();
}

IDirectInputDevice7A* DirectInputTest::OpenJoystick(int index) {
  const std::vector<DIDEVICEINSTANCEA> found = WalkJoysticks(input_);
  if (index >= static_cast<int>(found.size())) {
    ADD_FAILURE() << "no joystick " << index << " in the walk";
    return nullptr;
  }
  IDirectInputDevice7A* device = nullptr;
  EXPECT_EQ(input_->CreateDeviceEx(found[static_cast<std::size_t>(index)].guidInstance, IID_IDirectInputDevice7A,
                                   reinterpret_cast<void**>(&device), nullptr),
            DI_OK);
  if (device == nullptr) return nullptr;
  devices_.push_back(device);
  EXPECT_EQ(device->SetCooperativeLevel(window_, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DI_OK);
  EXPECT_EQ(device->SetDataFormat(&c_dfDIJoystick), DI_OK);
  return device;
}

DIJOYSTATE DirectInputTest::PollState(IDirectInputDevice7A* device) {
  DIJOYSTATE state{};
  EXPECT_EQ(device->Poll(), DI_OK);
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DI_OK);
  return state;
}

}  // namespace testdinput
