// Test hooks into the platform layer: inject input, set the clock, arm failures, inspect what was shown.
// Only tests, benchmarks and fuzz targets include this header; they link vantel-testing, which defines it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/faults/faults.h"
#include "platform/host/host.h"
#include "platform/host/session/frame_copy.h"
#include "platform/win32/window.h"

namespace testhooks {

// Returns every family of the platform layer to its state at process start (faults, queue, windows, host).
// Uses the headless host.
void ResetPlatform();

// --- faults ---
// The calls that can be made to fail; faults.h says what each does with the armed result.
using platform::Fault;
enum class FailMode { Once, Always };
// The call fails with this result, after `skip` calls that succeed; each armed failure counts its own
// skipped calls, and at most one fires per call.
void FailCall(Fault call, std::int64_t result, FailMode mode = FailMode::Once, int skip = 0);
void ClearFaults();
// The call's own name ("CreateSurface", "IDirectSound::SetCooperativeLevel", ...), for test messages.
std::string_view FaultName(Fault call);

// --- host ---
// Puts parts in place of the running host's (starting it first when it is not running); a null part keeps the
// current one.
void ReplaceHost(std::unique_ptr<host::Screen> screen, std::unique_ptr<host::Audio> audio,
                 std::unique_ptr<host::Joysticks> joysticks);

// --- messages and keys ---
// Posts a message as if the machine had sent it: to `window`, or to the first live window when null (dropped
// when there is none).
void InjectMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Sets what GetAsyncKeyState answers for the key until the host or a test changes it.
void SetKeyState(int virtualKey, bool down);

// --- clock ---
// Stops the platform clock at `ms` until it is set again or the real clock is back.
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
// The surfaces alive now, so tests can see what a caller leaves behind.
int LiveSurfaces();

// Width, height, bitsPerPixel, presents, pixels (rows packed) and palette (256 entries at 8 bits).
using FrameCopy = host::FrameCopy;
// The last picture presented to the headless host, as the session keeps it; the reference follows later
// presents, until the host is started again.
const FrameCopy& LastScreen();

// --- files ---
struct FileObjectCounts {
  int files = 0;
  int mappings = 0;
  int views = 0;
};
// The file handles, mapping handles and mapped views alive now, so tests can see what a caller leaves open.
FileObjectCounts LiveFileObjects();

// --- joysticks ---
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
// The device object and sound buffers alive now, so tests can see what releasing the device frees.
int LiveDirectSoundObjects();
// The headless sound output's rate: it plays this many stereo frames a second of the clock.
int SoundOutputRate();
// Mixes up to the clock's present time, then hands over the interleaved left and right samples played since the
// last call (or the reset) and forgets them.
std::vector<std::int16_t> TakeSoundOutput();

}  // namespace testhooks

namespace platform {

// Prints the call's own name, so that a fault in a test's trace or assertion reads as the call.
std::ostream& operator<<(std::ostream& out, Fault call);

}  // namespace platform
