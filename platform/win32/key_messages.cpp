// Key data of key and character messages, and TranslateMessage, which turns a key press into WM_CHAR.
#include <string>

#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

// Keys that produce their own character whatever text the host reports with them.
constexpr int kControlKeys[] = {VK_RETURN, VK_BACK, VK_TAB, VK_ESCAPE};

// The control character of a key (its virtual key code equals the character), or 0.
char ControlCharacter(WPARAM virtualKey) {
  for (int each : kControlKeys)
    if (static_cast<WPARAM>(each) == virtualKey) return static_cast<char>(each);
  return 0;
}

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

}  // namespace

namespace win32 {

LPARAM KeyData(const KeyFlags& flags) {
  DWORD data = 1;
  data |= static_cast<DWORD>(flags.scanCode & 0xFF) << 16;
  if (flags.extended) data |= 1u << 24;
  if (flags.previouslyDown) data |= 1u << 30;
  if (flags.releasing) data |= 1u << 31;
  return static_cast<LPARAM>(data);
}

}  // namespace win32

BOOL TranslateMessage(const MSG* msg) {
  if (!IsKeyMessage(msg->message)) return FALSE;
  if (msg->message != WM_KEYDOWN) return TRUE;
  const std::string typed = win32::TakeTypedText(*msg);
  const char control = ControlCharacter(msg->wParam);
  win32::PostCharactersAtFront(msg->hwnd, control != 0 ? std::string_view(&control, 1) : typed, msg->lParam);
  return TRUE;
}
