// The key table behind GetAsyncKeyState, fed by the host's key events and by tests.
#include <array>

#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

std::array<bool, 256> gKeysDown{};

bool IsKeyCode(int virtualKey) { return virtualKey >= 0 && virtualKey < static_cast<int>(gKeysDown.size()); }

}  // namespace

namespace win32 {

bool IsKeyDown(int virtualKey) { return IsKeyCode(virtualKey) && gKeysDown[virtualKey]; }

void SetKeyDown(int virtualKey, bool down) {
  if (IsKeyCode(virtualKey)) gKeysDown[virtualKey] = down;
}

void ResetKeys() { gKeysDown.fill(false); }

}  // namespace win32

short GetAsyncKeyState(int virtualKey) { return win32::IsKeyDown(virtualKey) ? static_cast<short>(0x8000) : 0; }
