// Test hooks into the platform layer: inject input, set the clock, arm failures, inspect what was shown.
// Only tests include this header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/host/screen_capture.h"
#include "platform/win32/window.h"

namespace testhooks {

// Returns every family of the platform layer to its state at process start (faults, queue, windows, host).
// Uses the headless host.
void ResetPlatform();

// --- faults ---
enum class FailMode { Once, Always };
// The named call fails with this result, after `skip` calls that succeed; each armed failure counts its own
// skipped calls, and at most one fires per call. Names are the platform calls'
// own ("CreateSurface", "SetDisplayMode", "RegisterClassA", ...).
void FailCall(std::string_view call, std::int64_t result, FailMode mode = FailMode::Once, int skip = 0);
void ClearFaults();

// --- messages and keys ---
// Fault names: "RegisterClassA" (returns 0) and "CreateWindowExA" (returns null), whatever result is armed.
// Posts a message as if the machine had sent it: to `window`, or to the first live window when null (dropped
// when there is none).
void InjectMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Sets what GetAsyncKeyState answers for the key until the host or a test changes it.
void SetKeyState(int virtualKey, bool down);

// --- clock ---
void SetClock(std::uint64_t ms);
void UseRealClock();

// --- message boxes ---
struct MessageBoxRecord {
  std::string caption;  // UTF-8
  std::string text;     // UTF-8
};
const std::vector<MessageBoxRecord>& MessageBoxesShown();

// --- display ---
// Bytes of "video memory" surfaces may use; unlimited until set. A negative value removes the limit.
void SetVideoMemoryBudget(long long bytes);
void MarkSurfaceLost(IDirectDrawSurface7* surface);

// Width, height, bitsPerPixel, presents, pixels (rows packed) and palette (256 entries at 8 bits).
using ScreenCapture = host::ScreenCapture;
// The last picture presented to the headless host; the reference follows later presents.
inline const ScreenCapture& LastScreen() { return host::HeadlessCapture(); }

// --- files ---
// Fault names: "CreateFileA", "ReadFile", "WriteFile", "CreateFileMappingA", "MapViewOfFile"; the armed result
// becomes the last error.
struct FileObjectCounts {
  int files = 0;
  int mappings = 0;
  int views = 0;
};
// The file handles, mapping handles and mapped views alive now, so tests can see what a caller leaves open.
FileObjectCounts LiveFileObjects();

// --- joysticks ---
// Fault names: "DirectInputCreateEx", "EnumDevices", "CreateDeviceEx", "IDirectInputDevice7A::SetCooperativeLevel",
// "SetDataFormat", "SetProperty", "Acquire".
// The input objects and devices alive now, so tests can see that shutdown released them.
int LiveDirectInputObjects();
// Plugs a joystick into the headless host after those attached, with up to 6 axes, 4 hats and 32 buttons, all
// centred and up. Joysticks with the same name are of one make and model: one plugged back in is recognised.
// Returns its id, new for every plug; -1 when the counts are out of range or the host is not headless.
int AttachJoystick(int axes, int hats, int buttons, std::string_view name = "Test joystick");
// Pulls the joystick out; false when none has this id.
bool DetachJoystick(int id);
// Moves a control: an axis to -32768..32767, a hat to hundredths of a degree clockwise from north (-1 centred),
// a button down or up. False when the joystick, the control or the value does not exist.
bool SetJoystickAxis(int id, int axis, int value);
bool SetJoystickHat(int id, int hat, int hundredths);
bool SetJoystickButton(int id, int button, bool down);

// --- sound ---
// Fault names: "DirectSoundCreate", "IDirectSound::SetCooperativeLevel", "CreateSoundBuffer",
// "IDirectSoundBuffer::Lock".
// The headless sound output's rate: it plays this many stereo frames a second of the clock.
int SoundOutputRate();
// Mixes up to the clock's present time, then hands over the interleaved left and right samples played since the
// last call (or the reset) and forgets them.
std::vector<std::int16_t> TakeSoundOutput();

}  // namespace testhooks
