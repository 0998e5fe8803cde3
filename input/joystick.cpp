// The joystick through DirectInput: start-up, calibration to the screen, acquisition, reading and release.
#include "input/joystick.h"

#include <cstdint>

#include "app/app_state.h"
#include "display/display.h"
#include "input/joystick_internal.h"
#include "platform/kernel/clock.h"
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
// A read with no joystick, or with one pulled out, walks the attached joysticks at most this often.
constexpr DWORD kLookIntervalMs = 1000;

// The screen size the start-up calibration used: a joystick taken up later gets the same ranges, so the game
// reads the same values from it.
struct CalibrationSize {
  int width;
  int height;
};
CalibrationSize gCalibrationSize = {};
// When the attached joysticks were last walked.
DWORD gLastLook = 0;
// The joystick read as pulled out; JoystickPresent is clear until a read succeeds again.
bool gPulledOut = false;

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

// The axis runs over the screen's size along it, centred on 0.
HRESULT SetAxisRange(DWORD axis, const CalibrationSize& size) {
  const LONG half = (axis == DIJOFS_X ? size.width : size.height) / 2;
  const DIPROPRANGE range = {.diph = AxisHeader(sizeof(DIPROPRANGE), axis), .lMin = -half, .lMax = half};
  return pJoystick->SetProperty(DIPROP_RANGE, &range.diph);
}

HRESULT SetAxisZone(const GUID& property, DWORD axis, DWORD value) {
  const DIPROPDWORD zone = {.diph = AxisHeader(sizeof(DIPROPDWORD), axis), .dwData = value};
  return pJoystick->SetProperty(property, &zone.diph);
}

HRESULT ApplyCalibrationStep(const CalibrationStep& step, const CalibrationSize& size) {
  switch (step.property) {
    case AxisProperty::Range:
      return SetAxisRange(step.axis, size);
    case AxisProperty::DeadZone:
      return SetAxisZone(DIPROP_DEADZONE, step.axis, kDeadZone);
    case AxisProperty::Saturation:
      return SetAxisZone(DIPROP_SATURATION, step.axis, kSaturation);
  }
  return DIERR_INVALIDPARAM;
}

int CalibrateFor(const CalibrationSize& size) {
  for (const CalibrationStep& step : kCalibration) {
    if (ApplyCalibrationStep(step, size) == DI_OK) continue;
    wsprintfA(InputErrorText, "%s", step.failureText);
    return 0;
  }
  return 1;
}

// The start-up steps after the input object exists: the walk for the first attached joystick, its device,
// cooperative level, data format, calibration and acquisition. 1 when the joystick is ready.
int SetUpFirstJoystick() {
  if (pDirectInput->EnumDevices(DIDEVTYPE_JOYSTICK, EnumJoystickCallback, nullptr, DIEDFL_ATTACHEDONLY) != DI_OK)
    return 0;
  if (JoystickFound == 0) return 0;
  if (pDirectInput->CreateDeviceEx(JoystickGuid, IID_IDirectInputDevice7A, reinterpret_cast<void**>(&pJoystick),
                                   nullptr) != DI_OK)
    return 0;
  if (pJoystick->SetCooperativeLevel(hInputWnd, DISCL_EXCLUSIVE | DISCL_BACKGROUND) != DI_OK) return 0;
  if (pJoystick->SetDataFormat(&c_dfDIJoystick) != DI_OK) return 0;
  if (CalibrateFor(gCalibrationSize) == 0) return 0;
  pJoystick->Acquire();
  return 1;
}

void ReleaseJoystick() {
  if (pJoystick == nullptr) return;
  pJoystick->Unacquire();
  pJoystick->Release();
  pJoystick = nullptr;
}

// Takes up the first attached joystick in place of none or of one pulled out, set up as at start; at most once
// a second. A device whose set-up fails is let go, so the next look tries again. True when one was taken up.
bool TakeUpAttachedJoystick() {
  if (pDirectInput == nullptr) return false;
  const DWORD now = timeGetTime();
  if (now - gLastLook < kLookIntervalMs) return false;
  gLastLook = now;
  // The flag says whether this walk found one; a joystick read as pulled out is let go only for another.
  JoystickFound = 0;
  if (pDirectInput->EnumDevices(DIDEVTYPE_JOYSTICK, EnumJoystickCallback, nullptr, DIEDFL_ATTACHEDONLY) != DI_OK ||
      JoystickFound == 0)
    return false;
  ReleaseJoystick();
  if (SetUpFirstJoystick() == 0) {
    ReleaseJoystick();
    return false;
  }
  gPulledOut = false;
  JoystickPresent = true;
  return true;
}

// Polls and reads the device; input lost is met once by acquiring it again.
HRESULT ReadState(DIJOYSTATE& state) {
  pJoystick->Poll();
  HRESULT result = pJoystick->GetDeviceState(sizeof state, &state);
  if (result == DIERR_INPUTLOST) {
    pJoystick->Acquire();
    result = pJoystick->GetDeviceState(sizeof state, &state);
  }
  return result;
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
  gCalibrationSize = {.width = ScreenWidth, .height = ScreenHeight};
  gLastLook = timeGetTime();
  gPulledOut = false;
  const auto instance = reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(GetWindowLongA(window, GWL_HINSTANCE)));
  if (DirectInputCreateEx(instance, DIRECTINPUT_VERSION, IID_IDirectInput7A, reinterpret_cast<void**>(&pDirectInput),
                          nullptr) != DI_OK)
    return 0;
  return SetUpFirstJoystick();
}

BOOL EnumJoystickCallback(const DIDEVICEINSTANCEA* instance, LPVOID /*context*/) {
  JoystickGuid = instance->guidInstance;
  JoystickFound = 1;
  return DIENUM_STOP;
}

int CalibrateJoystick() { return CalibrateFor({.width = ScreenWidth, .height = ScreenHeight}); }

void AcquireJoystick(int acquire) {
  if (pJoystick == nullptr) return;
  if (acquire != 0)
    pJoystick->Acquire();
  else
    pJoystick->Unacquire();
}

void ReadJoystick() {
  if (pJoystick == nullptr) TakeUpAttachedJoystick();
  if (pJoystick == nullptr) return;
  DIJOYSTATE state;
  HRESULT result = ReadState(state);
  if (result == DIERR_INPUTLOST) {
    // Pulled out, and none of its model came back: the next joystick plugged in takes its place.
    if (JoystickPresent) gPulledOut = true;
    JoystickPresent = false;
    if (TakeUpAttachedJoystick()) result = ReadState(state);
  }
  if (result != DI_OK) return;
  if (gPulledOut) JoystickPresent = true;
  gPulledOut = false;
  SetJoystickState(state);
}

void ShutdownDirectInput() {
  ReleaseJoystick();
  gPulledOut = false;
  if (pDirectInput != nullptr) {
    pDirectInput->Release();
    pDirectInput = nullptr;
  }
}
