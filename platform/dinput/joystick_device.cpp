// The joystick device: cooperative level, data format, axis properties, acquisition and polled state.
#include "platform/dinput/joystick_device.h"

#include <cstring>
#include <memory>

#include "platform/dinput/axis_mapping.h"
#include "platform/dinput/registry.h"
#include "platform/faults/faults.h"
#include "platform/win32/window.h"

namespace dinput {
namespace {

constexpr int kAxes = host::JoystickReading::kMaxAxes;
constexpr DWORD kPovCentred = 0xFFFFFFFF;
constexpr BYTE kButtonDown = 0x80;

class JoystickDevice final : public com::Counted<IDirectInputDevice7A> {
 public:
  JoystickDevice(int hostId, const host::JoystickInfo& info) : hostId_(hostId), info_(info) {}

  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
  HRESULT SetDataFormat(const DIDATAFORMAT* format) override;
  HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override;
  HRESULT Acquire() override;
  HRESULT Unacquire() override;
  HRESULT Poll() override;
  HRESULT GetDeviceState(DWORD size, LPVOID state) override;

 private:
  void LastReleased() override { Objects().Discard(this); }
  // Reads the joystick into the state; false when it is no longer attached.
  bool ReadJoystick();
  // After the joystick was pulled out: takes an attached one of the same model; false when there is none.
  bool FindAgain();
  // The axes a property header names, as a first index and a count; a failure result when it names none.
  HRESULT AxesNamed(const DIPROPHEADER& header, int& first, int& count) const;
  void UpdateState(const host::JoystickReading& reading);

  int hostId_;
  host::JoystickInfo info_;
  bool formatSet_ = false;
  bool acquired_ = false;
  // Input was lost while acquired; reads say so until the device is acquired again or unacquired.
  bool lost_ = false;
  AxisSettings axes_[kAxes];
  DIJOYSTATE state_{};
};

HRESULT FaultResult(std::int64_t result) { return static_cast<HRESULT>(result); }

HRESULT JoystickDevice::SetCooperativeLevel(HWND window, DWORD flags) {
  if (auto fault = platform::TakeFault(platform::Fault::InputDeviceSetCooperativeLevel)) return FaultResult(*fault);
  if (acquired_) return DIERR_ACQUIRED;
  const DWORD exclusivity = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
  const bool oneExclusivity = exclusivity == DISCL_EXCLUSIVE || exclusivity == DISCL_NONEXCLUSIVE;
  if (!IsWindow(window) || !oneExclusivity || flags != (exclusivity | DISCL_BACKGROUND)) return DIERR_INVALIDPARAM;
  return DI_OK;
}

HRESULT JoystickDevice::SetDataFormat(const DIDATAFORMAT* format) {
  if (auto fault = platform::TakeFault(platform::Fault::SetDataFormat)) return FaultResult(*fault);
  if (acquired_) return DIERR_ACQUIRED;
  if (format == nullptr || format->dwSize != c_dfDIJoystick.dwSize || format->dwFlags != c_dfDIJoystick.dwFlags ||
      format->dwDataSize != c_dfDIJoystick.dwDataSize)
    return DIERR_INVALIDPARAM;
  formatSet_ = true;
  return DI_OK;
}

HRESULT JoystickDevice::AxesNamed(const DIPROPHEADER& header, int& first, int& count) const {
  if (header.dwHow == DIPH_DEVICE && header.dwObj == 0) {
    first = 0;
    count = info_.axisCount;
    return DI_OK;
  }
  if (header.dwHow != DIPH_BYOFFSET) return DIERR_INVALIDPARAM;
  if (header.dwObj % sizeof(LONG) != 0 || header.dwObj / sizeof(LONG) >= static_cast<DWORD>(info_.axisCount))
    return DIERR_OBJECTNOTFOUND;
  first = static_cast<int>(header.dwObj / sizeof(LONG));
  count = 1;
  return DI_OK;
}

HRESULT JoystickDevice::SetProperty(REFGUID property, const DIPROPHEADER* header) {
  if (auto fault = platform::TakeFault(platform::Fault::SetProperty)) return FaultResult(*fault);
  if (header == nullptr || header->dwHeaderSize != sizeof(DIPROPHEADER)) return DIERR_INVALIDPARAM;
  if (acquired_) return DIERR_ACQUIRED;
  int first = 0;
  int count = 0;
  if (const HRESULT named = AxesNamed(*header, first, count); named != DI_OK) return named;
  if (property == DIPROP_RANGE) {
    const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
    if (header->dwSize != sizeof(DIPROPRANGE) || range->lMin >= range->lMax) return DIERR_INVALIDPARAM;
    for (int i = first; i < first + count; ++i) {
      axes_[i].min = range->lMin;
      axes_[i].max = range->lMax;
    }
    return DI_OK;
  }
  const bool deadZone = property == DIPROP_DEADZONE;
  if (!deadZone && !(property == DIPROP_SATURATION)) return DIERR_INVALIDPARAM;
  const auto* value = reinterpret_cast<const DIPROPDWORD*>(header);
  if (header->dwSize != sizeof(DIPROPDWORD) || value->dwData > kMaxZone) return DIERR_INVALIDPARAM;
  for (int i = first; i < first + count; ++i) (deadZone ? axes_[i].deadZone : axes_[i].saturation) = value->dwData;
  return DI_OK;
}

bool JoystickDevice::ReadJoystick() {
  host::JoystickReading reading;
  if (!host::TheJoysticks().Read(hostId_, reading)) return false;
  UpdateState(reading);
  return true;
}

bool JoystickDevice::FindAgain() {
  host::Joysticks& joysticks = host::TheJoysticks();
  const int count = joysticks.Count();
  for (int index = 0; index < count; ++index) {
    const int id = joysticks.IdAt(index);
    host::JoystickInfo info;
    if (!joysticks.Describe(id, info) || !SameModel(info, info_)) continue;
    hostId_ = id;
    info_ = info;
    return true;
  }
  return false;
}

HRESULT JoystickDevice::Acquire() {
  if (auto fault = platform::TakeFault(platform::Fault::Acquire)) return FaultResult(*fault);
  if (!formatSet_) return DIERR_INVALIDPARAM;
  if (acquired_) return DI_NOEFFECT;
  if (!ReadJoystick() && !(FindAgain() && ReadJoystick())) return DIERR_INPUTLOST;
  acquired_ = true;
  lost_ = false;
  return DI_OK;
}

HRESULT JoystickDevice::Unacquire() {
  if (!acquired_ && !lost_) return DI_NOEFFECT;
  acquired_ = false;
  lost_ = false;
  return DI_OK;
}

HRESULT JoystickDevice::Poll() {
  if (!acquired_) return DIERR_NOTACQUIRED;
  if (ReadJoystick()) return DI_OK;
  acquired_ = false;
  lost_ = true;
  return DIERR_INPUTLOST;
}

HRESULT JoystickDevice::GetDeviceState(DWORD size, LPVOID state) {
  if (!formatSet_ || state == nullptr || size != sizeof(DIJOYSTATE)) return DIERR_INVALIDPARAM;
  if (!acquired_) return lost_ ? DIERR_INPUTLOST : DIERR_NOTACQUIRED;
  std::memcpy(state, &state_, sizeof state_);
  return DI_OK;
}

void JoystickDevice::UpdateState(const host::JoystickReading& reading) {
  LONG* axisFields[kAxes] = {&state_.lX, &state_.lY, &state_.lZ, &state_.lRx, &state_.lRy, &state_.lRz};
  for (int i = 0; i < kAxes; ++i) *axisFields[i] = i < info_.axisCount ? MapAxis(reading.axes[i], axes_[i]) : 0;
  for (int i = 0; i < host::JoystickReading::kMaxHats; ++i) {
    const bool centred = i >= info_.hatCount || reading.hats[i] < 0;
    state_.rgdwPOV[i] = centred ? kPovCentred : static_cast<DWORD>(reading.hats[i]);
  }
  for (int i = 0; i < host::JoystickReading::kMaxButtons; ++i)
    state_.rgbButtons[i] = i < info_.buttonCount && reading.buttons[i] ? kButtonDown : 0;
}

}  // namespace

IDirectInputDevice7A* CreateJoystickDevice(int hostId, const host::JoystickInfo& info) {
  return Objects().Keep(std::make_unique<JoystickDevice>(hostId, info));
}

bool SameModel(const host::JoystickInfo& a, const host::JoystickInfo& b) {
  return std::memcmp(a.product, b.product, sizeof a.product) == 0 && std::strncmp(a.name, b.name, sizeof a.name) == 0;
}

}  // namespace dinput
