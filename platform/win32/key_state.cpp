// The key table behind GetAsyncKeyState, fed by the host's key and mouse button events and by tests. A tap, a
// press and release that reach the table in one look at the message queue, reads as down until the caller's
// loop has moved on to its next turn.
#include <array>

#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

constexpr int kKeyCodes = 256;

struct KeyTable {
  std::array<bool, kKeyCodes> down{};
  // Pressed (not repeated) in the events of the current look at the queue.
  std::array<bool, kKeyCodes> pressedThisLook{};
  // Released in the look it was pressed in: it still reads down, and goes up once the loop has moved on.
  std::array<bool, kKeyCodes> releaseHeld{};
};

KeyTable gKeys;

bool IsKeyCode(int virtualKey) { return virtualKey >= 0 && virtualKey < kKeyCodes; }

struct Sides {
  int either;
  int left;
  int right;
};

// The plain modifier reads down while either of its keys does.
constexpr Sides kModifiers[] = {
    {.either = VK_SHIFT, .left = VK_LSHIFT, .right = VK_RSHIFT},
    {.either = VK_CONTROL, .left = VK_LCONTROL, .right = VK_RCONTROL},
    {.either = VK_MENU, .left = VK_LMENU, .right = VK_RMENU},
};

}  // namespace

namespace win32 {

bool IsKeyDown(int virtualKey) {
  if (!IsKeyCode(virtualKey)) return false;
  if (gKeys.down[virtualKey]) return true;
  for (const Sides& modifier : kModifiers)
    if (modifier.either == virtualKey) return gKeys.down[modifier.left] || gKeys.down[modifier.right];
  return false;
}

void SetKeyDown(int virtualKey, bool down) {
  if (!IsKeyCode(virtualKey)) return;
  gKeys.down[virtualKey] = down;
  gKeys.pressedThisLook[virtualKey] = false;
  gKeys.releaseHeld[virtualKey] = false;
}

void ChangeKey(int virtualKey, bool down, bool repeat) {
  if (!IsKeyCode(virtualKey)) return;
  if (down) {
    gKeys.down[virtualKey] = true;
    gKeys.releaseHeld[virtualKey] = false;
    if (!repeat) gKeys.pressedThisLook[virtualKey] = true;
    return;
  }
  if (gKeys.pressedThisLook[virtualKey])
    gKeys.releaseHeld[virtualKey] = true;
  else
    gKeys.down[virtualKey] = false;
}

void StartKeyLook(bool loopMovedOn) {
  gKeys.pressedThisLook.fill(false);
  if (!loopMovedOn) return;
  for (int key = 0; key < kKeyCodes; ++key)
    if (gKeys.releaseHeld[key]) gKeys.down[key] = false;
  gKeys.releaseHeld.fill(false);
}

void ResetKeys() { gKeys = {}; }

}  // namespace win32

short GetAsyncKeyState(int virtualKey) { return win32::IsKeyDown(virtualKey) ? static_cast<short>(0x8000) : 0; }
