// The input object: DirectInputCreateEx, the walk over the attached joysticks and device creation.
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dinput/dinput.h"
#include "platform/dinput/joystick_device.h"
#include "platform/dinput/registry.h"
#include "platform/faults/faults.h"
#include "platform/host/host.h"

// Identifiers of our own; nothing outside the process sees them.
const GUID IID_IDirectInput7A = {0x5E1D7A01, 0x3C2B, 0x4D7A, {0x91, 0x0E, 0x6B, 0x2F, 0x00, 0x00, 0x00, 0x01}};
const GUID IID_IDirectInputDevice7A = {0x5E1D7A01, 0x3C2B, 0x4D7A, {0x91, 0x0E, 0x6B, 0x2F, 0x00, 0x00, 0x00, 0x02}};
const GUID DIPROP_RANGE = {0x5E1D7A02, 0x3C2B, 0x4D7A, {0x91, 0x0E, 0x6B, 0x2F, 0x00, 0x00, 0x00, 0x01}};
const GUID DIPROP_DEADZONE = {0x5E1D7A02, 0x3C2B, 0x4D7A, {0x91, 0x0E, 0x6B, 0x2F, 0x00, 0x00, 0x00, 0x02}};
const GUID DIPROP_SATURATION = {0x5E1D7A02, 0x3C2B, 0x4D7A, {0x91, 0x0E, 0x6B, 0x2F, 0x00, 0x00, 0x00, 0x03}};

const DIDATAFORMAT c_dfDIJoystick = {
    .dwSize = sizeof(DIDATAFORMAT), .dwFlags = DIDF_ABSAXIS, .dwDataSize = sizeof(DIJOYSTATE)};

namespace {

// An instance GUID is this prefix with the host's joystick id in the last four bytes.
constexpr GUID kInstancePrefix = {0x5E1D7A03, 0x3C2B, 0x4D7A, {0x91, 0x0E, 0x6B, 0x2F, 0x00, 0x00, 0x00, 0x00}};
constexpr int kIdBytesAt = 4;

GUID InstanceGuid(int hostId) {
  GUID guid = kInstancePrefix;
  const auto id = static_cast<std::uint32_t>(hostId);
  for (int i = 0; i < 4; ++i) guid.Data4[kIdBytesAt + i] = static_cast<std::uint8_t>(id >> (8 * i));
  return guid;
}

// The host id an instance GUID names, or -1 when it is not one of ours.
int HostIdOf(const GUID& guid) {
  if (std::memcmp(&guid, &kInstancePrefix, offsetof(GUID, Data4) + kIdBytesAt) != 0) return -1;
  std::uint32_t id = 0;
  for (int i = 0; i < 4; ++i) id |= static_cast<std::uint32_t>(guid.Data4[kIdBytesAt + i]) << (8 * i);
  return static_cast<int>(id);
}

DIDEVICEINSTANCEA InstanceRecord(int hostId, const host::JoystickInfo& info) {
  DIDEVICEINSTANCEA record{};
  record.dwSize = sizeof record;
  record.guidInstance = InstanceGuid(hostId);
  static_assert(sizeof record.guidProduct == sizeof info.product);
  std::memcpy(&record.guidProduct, info.product, sizeof info.product);
  record.dwDevType = DIDEVTYPE_JOYSTICK;
  // The names stay terminated: the record's buffers are longer than the host's, and start zeroed.
  std::memcpy(record.tszInstanceName, info.name, sizeof info.name);
  std::memcpy(record.tszProductName, info.name, sizeof info.name);
  return record;
}

class InputObject final : public com::Counted<IDirectInput7A> {
 public:
  HRESULT EnumDevices(DWORD devType, LPDIENUMDEVICESCALLBACKA callback, LPVOID context, DWORD flags) override;
  HRESULT CreateDeviceEx(REFGUID instance, REFIID iid, LPVOID* device, IUnknown* outer) override;

 private:
  void LastReleased() override { dinput::Objects().Discard(this); }
};

HRESULT InputObject::EnumDevices(DWORD devType, LPDIENUMDEVICESCALLBACKA callback, LPVOID context, DWORD /*flags*/) {
  if (auto fault = platform::TakeFault(platform::Fault::EnumDevices)) return static_cast<HRESULT>(*fault);
  if (callback == nullptr) return DIERR_INVALIDPARAM;
  if (devType != 0 && devType != DIDEVTYPE_JOYSTICK) return DI_OK;
  // The ids first, so a callback that plugs or pulls joysticks does not disturb the walk.
  host::Joysticks& joysticks = host::TheJoysticks();
  std::vector<int> ids(static_cast<std::size_t>(joysticks.Count()));
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = joysticks.IdAt(static_cast<int>(i));
  for (const int id : ids) {
    host::JoystickInfo info;
    if (!joysticks.Describe(id, info)) continue;
    const DIDEVICEINSTANCEA record = InstanceRecord(id, info);
    if (callback(&record, context) != DIENUM_CONTINUE) break;
  }
  return DI_OK;
}

HRESULT InputObject::CreateDeviceEx(REFGUID instance, REFIID iid, LPVOID* device, IUnknown* outer) {
  if (device == nullptr) return DIERR_INVALIDPARAM;
  *device = nullptr;
  if (auto fault = platform::TakeFault(platform::Fault::CreateDeviceEx)) return static_cast<HRESULT>(*fault);
  if (!(iid == IID_IDirectInputDevice7A)) return DIERR_NOINTERFACE;
  if (outer != nullptr) return DIERR_INVALIDPARAM;
  const int hostId = HostIdOf(instance);
  host::JoystickInfo info;
  if (hostId < 0 || !host::TheJoysticks().Describe(hostId, info)) return DIERR_DEVICENOTREG;
  *device = dinput::CreateJoystickDevice(hostId, info);
  return DI_OK;
}

}  // namespace

HRESULT DirectInputCreateEx(HINSTANCE /*instance*/, DWORD version, REFIID iid, LPVOID* object, IUnknown* outer) {
  if (object == nullptr) return DIERR_INVALIDPARAM;
  *object = nullptr;
  if (auto fault = platform::TakeFault(platform::Fault::DirectInputCreateEx)) return static_cast<HRESULT>(*fault);
  if (version != DIRECTINPUT_VERSION || outer != nullptr) return DIERR_INVALIDPARAM;
  if (!(iid == IID_IDirectInput7A)) return DIERR_NOINTERFACE;
  *object = static_cast<IDirectInput7A*>(dinput::Objects().Keep(std::make_unique<InputObject>()));
  return DI_OK;
}
