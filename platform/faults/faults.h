// The fault points: the platform calls a test can make fail, each named by a constant, and the table of armed
// failures that the calls consult.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Every call that can be made to fail; a call takes the fault of its own name.
enum class Fault {
  // Files and mappings: the armed result becomes the last error.
  CreateFileA,
  ReadFile,
  WriteFile,
  CreateFileMappingA,
  MapViewOfFile,
  MoveFileExA,
  // Windows: the call fails as it would (0 or a null window), whatever result is armed.
  RegisterClassA,
  CreateWindowExA,
  // DirectDraw: the armed result is the call's result, and its output pointer is cleared.
  DirectDrawCreateEx,
  SetCooperativeLevel,
  SetDisplayMode,
  CreateSurface,
  CreatePalette,
  GetAttachedSurface,
  Lock,
  GetDC,
  SetColorKey,
  // DirectSound: the armed result is the call's result.
  DirectSoundCreate,
  DirectSoundSetCooperativeLevel,
  CreateSoundBuffer,
  SoundBufferLock,
  // The SDL sound output: its check of the device as the game locks it, and its opening of the default device.
  // Either finds the device removed, whatever result is armed.
  SoundDeviceRemoved,
  // DirectInput: the armed result is the call's result.
  DirectInputCreateEx,
  EnumDevices,
  CreateDeviceEx,
  InputDeviceSetCooperativeLevel,
  SetDataFormat,
  SetProperty,
  Acquire,
};

// A failure armed for one call: it fires after `skip` calls that succeed, once or on every call from then on.
struct ArmedFault {
  Fault call;
  std::int64_t result;
  bool always;
  int skip;
};

// The failures armed now, in the order they were armed. Only the test hooks fill it; the library only takes.
extern std::vector<ArmedFault> gArmedFaults;

// The result the call must fail with this time, when one is armed. Costs one check while none is.
std::optional<std::int64_t> TakeFault(Fault call);

}  // namespace platform
