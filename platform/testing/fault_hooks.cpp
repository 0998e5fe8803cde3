// Test hooks of the fault points: arming and clearing failures, and the calls' own names for test messages.
#include <ostream>

#include "platform/testing/hooks.h"

namespace testhooks {

void FailCall(Fault call, std::int64_t result, FailMode mode, int skip) {
  platform::gArmedFaults.push_back({.call = call, .result = result, .always = mode == FailMode::Always, .skip = skip});
}

void ClearFaults() { platform::gArmedFaults.clear(); }

std::string_view FaultName(Fault call) {
  // One call a line, as the table it is.
  // clang-format off
  switch (call) {
    case Fault::CreateFileA: return "CreateFileA";
    case Fault::ReadFile: return "ReadFile";
    case Fault::WriteFile: return "WriteFile";
    case Fault::CreateFileMappingA: return "CreateFileMappingA";
    case Fault::MapViewOfFile: return "MapViewOfFile";
    case Fault::MoveFileExA: return "MoveFileExA";
    case Fault::RegisterClassA: return "RegisterClassA";
    case Fault::CreateWindowExA: return "CreateWindowExA";
    case Fault::DirectDrawCreateEx: return "DirectDrawCreateEx";
    case Fault::SetCooperativeLevel: return "SetCooperativeLevel";
    case Fault::SetDisplayMode: return "SetDisplayMode";
    case Fault::CreateSurface: return "CreateSurface";
    case Fault::CreatePalette: return "CreatePalette";
    case Fault::GetAttachedSurface: return "GetAttachedSurface";
    case Fault::Lock: return "Lock";
    case Fault::GetDC: return "GetDC";
    case Fault::SetColorKey: return "SetColorKey";
    case Fault::DirectSoundCreate: return "DirectSoundCreate";
    case Fault::DirectSoundSetCooperativeLevel: return "IDirectSound::SetCooperativeLevel";
    case Fault::CreateSoundBuffer: return "CreateSoundBuffer";
    case Fault::SoundBufferLock: return "IDirectSoundBuffer::Lock";
    case Fault::SoundDeviceRemoved: return "the sound device";
    case Fault::DirectInputCreateEx: return "DirectInputCreateEx";
    case Fault::EnumDevices: return "EnumDevices";
    case Fault::CreateDeviceEx: return "CreateDeviceEx";
    case Fault::InputDeviceSetCooperativeLevel: return "IDirectInputDevice7A::SetCooperativeLevel";
    case Fault::SetDataFormat: return "SetDataFormat";
    case Fault::SetProperty: return "SetProperty";
    case Fault::Acquire: return "Acquire";
  }
  // clang-format on
  return "?";
}

}  // namespace testhooks

namespace platform {

std::ostream& operator<<(std::ostream& out, Fault call) { return out << testhooks::FaultName(call); }

}  // namespace platform
