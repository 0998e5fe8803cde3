// The joystick through DirectInput: start-up, calibration to the screen, acquisition, reading and release.
#include "input/joystick.h"

#include <cstdint>

#include "display/display.h"
#include "input/joystick_internal.h"
#include "platform/kernel/text.h"
#include "platform/win32/window.h"

IDirectInput7A* pDirectInput = nullptr;
IDirectInputDevice7A* pJoystick = nullptr;
GUID JoystickGuid = {};
DWORD JoystickFound = 0;
HWND hInputWnd = nullptr;
char InputErrorText[kInputErrorTextSize] = {};

int JoyX = 0;
int JoyY = 0;
bool JoyLeft = false;
bool JoyRight = false;
bool JoyUp = false;
bool JoyDown = false;
bool JoyButton[kJoyButtons] = {};

namespace {

// Dead zone and saturation in hundredths of a percent of the travel: the central 10 % reads as the centre, and
// from 90 % on the axis reads the end of its range.
constexpr DWORD kDeadZone = 1000;
constexpr DWORD kSaturation = 9000;
constexpr BYTE kButtonDown = 0x80;

enum class AxisProperty { Range, DeadZone, Saturation };

struct CalibrationStep {
  AxisProperty property;
  DWORD axis;
  const char* failureText;
};

constexpr CalibrationStep kCalibration[] = {
    {.property = AxisProperty::Range, .axis = DIJOFS_X, .failureText = "Calibrate X error"},
    {.property = AxisProperty::Range, .axis = DIJOFS_Y, .failureText = "Calibrate Y error"},
    {.property = AxisProperty::DeadZone, .axis = DIJOFS_X, .failureText = "Dead zone X error"},
    {.property = AxisProperty::DeadZone, .axis = DIJOFS_Y, .failureText = "Dead zone Y error"},
    {.property = AxisProperty::Saturation, .axis = DIJOFS_X, .failureText = "Saturation Error"},
    {.property = AxisProperty::Saturation, .axis = DIJOFS_Y, .failureText = "Saturation Error"},
};

constexpr DIPROPHEADER AxisHeader(DWORD size, DWORD axis) {
  return {.dwSize = size, .dwHeaderSize = sizeof(DIPROPHEADER), .dwObj = axis, .dwHow = DIPH_BYOFFSET};
}

// The axis runs over the screen's size along it, centred on 0, at the size current now.
HRESULT SetAxisRange(DWORD axis) {
  const LONG half = (axis == DIJOFS_X ? ScreenWidth : ScreenHeight) / 2;
  const DIPROPRANGE range = {.diph = AxisHeader(sizeof(DIPROPRANGE), axis), .lMin = -half, .lMax = half};
  return pJoystick->SetProperty(DIPROP_RANGE, &range.diph);
}

HRESULT SetAxisZone(const GUID& property, DWORD axis, DWORD value) {
  const DIPROPDWORD zone = {.diph = AxisHeader(sizeof(DIPROPDWORD), axis), .dwData = value};
  return pJoystick->SetProperty(property, &zone.diph);
}

HRESULT ApplyCalibrationStep(const CalibrationStep& step) {
  switch (step.property) {
    case AxisProperty::Range:
      return SetAxisRange(step.axis);
    case AxisProperty::DeadZone:
      return SetAxisZone(DIPROP_DEADZONE, step.axis, kDeadZone);
    case AxisProperty::Saturation:
      return SetAxisZone(DIPROP_SATURATION, step.axis, kSaturation);
  }
  return DIERR_INVALIDPARAM;
}

// Each half and quarter of the screen is its own truncating division.
void SetJoystickState(const DIJOYSTATE& state) {
  JoyX = ScreenWidth / 2 + state.lX;
  JoyY = ScreenHeight / 2 + state.lY;
  // The vertical thresholds too lie a quarter of the screen width from the centre.
  JoyLeft = JoyX < ScreenWidth / 2 - ScreenWidth / 4;
  JoyRight = JoyX > ScreenWidth / 2 + ScreenWidth / 4;
  JoyUp = JoyY < ScreenHeight / 2 - ScreenWidth / 4;
  JoyDown = JoyY > ScreenHeight / 2 + ScreenWidth / 4;
  for (int n = 0; n < kJoyButtons; ++n) JoyButton[n] = (state.rgbButtons[n] & kButtonDown) != 0;
}

}  // namespace

int InitDirectInput(HWND window) {
  hInputWnd = window;
  const auto instance = reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(GetWindowLongA(window, GWL_HINSTANCE)));
  if (DirectInputCreateEx(instance, DIRECTINPUT_VERSION, IID_IDirectInput7A, reinterpret_cast<void**>(&pDirectInput),
                          nullptr) != DI_OK)
    return 0;
  if (pDirectInput->EnumDevices(DIDEVTYPE_JOYSTICK, EnumJoystickCallback, nullptr, DIEDFL_ATTACHEDONLY) != DI_OK)
    return 0;
  if (JoystickFound == 0) return 0;
  if (pDirectInput->CreateDeviceEx(JoystickGuid, IID_IDirectInputDevice7A, reinterpret_cast<void**>(&pJoystick),
                                   nullptr) != DI_OK)
    return 0;
  if (pJoystick->SetCooperativeLevel(hInputWnd, DISCL_EXCLUSIVE | DISCL_BACKGROUND) != DI_OK) return 0;
  if (pJoystick->SetDataFormat(&c_dfDIJoystick) != DI_OK) return 0;
  if (CalibrateJoystick() == 0) return 0;
  pJoystick->Acquire();
  return 1;
}

BOOL EnumJoystickCallback(const DIDEVICEINSTANCEA* instance, LPVOID /*context*/) {
  JoystickGuid = instance->guidInstance;
  JoystickFound = 1;
  return DIENUM_STOP;
}

int CalibrateJoystick() {
  for (const CalibrationStep& step : kCalibration) {
    if (ApplyCalibrationStep(step) == DI_OK) continue;
    wsprintfA(InputErrorText, "%s", step.failureText);
    return 0;
  }
  return 1;
}

void AcquireJoystick(int acquire) {
  if (pJoystick == nullptr) return;
  if (acquire != 0)
    pJoystick->Acquire();
  else
    pJoystick->Unacquire();
}

void ReadJoystick() {
  if (pJoystick == nullptr) return;
  pJoystick->Poll();
  DIJOYSTATE state;
  HRESULT result = pJoystick->GetDeviceState(sizeof state, &state);
  if (result == DIERR_INPUTLOST) {
    pJoystick->Acquire();
    result = pJoystick->GetDeviceState(sizeof state, &state);
  }
  if (result != DI_OK) return;
  SetJoystickState(state);
}

void ShutdownDirectInput() {
  if (pJoystick != nullptr) {
    pJoystick->Unacquire();
    pJoystick->Release();
    pJoystick = nullptr;
  }
  if (pDirectInput != nullptr) {
    pDirectInput->Release();
    pDirectInput = nullptr;
  }
}
