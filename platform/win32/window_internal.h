// What the files of the windows-and-messages family share: classes, windows, the queue, timers, keys, icons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/host.h"
#include "platform/win32/window.h"

namespace win32 {

// --- classes (window_classes.cpp) ---
struct WindowClass {
  std::string name;
  ATOM atom;
  UINT style;
  WNDPROC proc;
  HICON icon;
};
// The class named (case-insensitively) or given by its atom in place of the name; null when none.
const WindowClass* FindClass(LPCSTR nameOrAtom);
void ResetClasses();

// --- windows (windows.cpp) ---
// The first live window, which receives the machine's input; null when there is none.
HWND MainWindow();
// The class style of a live window; 0 for a dead handle.
UINT WindowClassStyle(HWND window);
void ResetWindows();

// --- queue (message_queue.cpp) ---
// A message stamped with the current time and cursor position.
MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts input from the machine to `window`, or to the main window when it is null; dropped when no window
// exists. Returns the message's serial number, 0 when it was not posted.
std::uint64_t PostFromMachine(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Puts one WM_CHAR per Windows-1251 byte at the head of the queue, in order, ahead of everything waiting, so
// that a key's characters come between its WM_KEYDOWN and whatever followed it.
void PostCharactersAtFront(HWND window, std::string_view ansi, LPARAM keyData);
// Hands the Windows-1251 text typed with a key to its still-waiting WM_KEYDOWN; false when it was taken.
bool AttachTypedText(std::uint64_t keyDownSerial, std::string_view ansi);
// The text attached to the WM_KEYDOWN last taken from the queue, if `keyDown` is that message; once only.
std::string TakeTypedText(const MSG& keyDown);
// Drops every waiting message of a window that is being destroyed.
void PurgeWindowMessages(HWND window);
void ResetQueue();

// --- host events (host_events.cpp) ---
// The sink that turns the host's events into messages; PeekMessageA pumps the host into it.
host::EventSink& HostEventSink();
// Where the pointer was last reported, in client pixels.
POINT CursorPosition();
void ResetHostEvents();

// --- key data (key_messages.cpp) ---
struct KeyFlags {
  int scanCode;
  bool extended;
  bool previouslyDown;
  bool releasing;
};
// lParam of a key or character message: repeat count 1, scan code, extended, previous state, transition.
LPARAM KeyData(const KeyFlags& flags);
// lParam of a character typed with no key behind it (an input method, a script): repeat count 1, no flags.
constexpr LPARAM kTypedCharData = 1;

// --- typed text (typed_text.cpp) ---
// UTF-8 text in Windows-1251, leaving out every character the code page cannot hold (and malformed bytes).
std::string Utf8ToAnsi(std::string_view utf8);

// --- timers (timers.cpp) ---
// The WM_TIMER of the earliest due timer (of `window`, or any when null); with `remove` it is re-armed.
bool TakeDueTimer(HWND window, bool remove, MSG& out);
// The procedure of a live timer, null when it has none or the timer does not exist.
TIMERPROC LiveTimerProc(HWND window, std::uintptr_t id);
void KillWindowTimers(HWND window);
void ResetTimers();

// --- keys (key_state.cpp) ---
// Whether the key reads as down; VK_SHIFT, VK_CONTROL and VK_MENU read down while either of their keys does.
bool IsKeyDown(int virtualKey);
// Sets the key up or down at once, as a test does.
void SetKeyDown(int virtualKey, bool down);
// A key or mouse button event from the host. A release that comes in the same look at the queue as its press
// (not a repeat) is held back: the key reads as down until a StartKeyLook whose loop has moved on.
void ChangeKey(int virtualKey, bool down, bool repeat);
// PeekMessageA begins a look at the queue, before the host's events are taken. `loopMovedOn`: the caller's
// loop has done its turn's work since the releases were held (it drew, or the last look found nothing), so
// they take effect now.
void StartKeyLook(bool loopMovedOn);
void ResetKeys();

// --- resources (resources.cpp) ---
// The picture of an icon handle for the host; an empty icon for null or unknown handles.
host::Icon HostIcon(HICON icon);

// --- message boxes (message_box.cpp) ---
// Told of every message box once it is closed, caption and text in UTF-8; null while nothing watches.
extern void (*gMessageBoxWatcher)(std::string_view captionUtf8, std::string_view textUtf8);

}  // namespace win32
