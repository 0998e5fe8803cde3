// The sink that turns the host's events into window messages and keeps the key table up to date.
#include <string>
#include <string_view>

#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

struct ButtonMessages {
  UINT down;
  UINT up;
  UINT doubleClick;
};

constexpr ButtonMessages kLeftButton = {.down = WM_LBUTTONDOWN, .up = WM_LBUTTONUP, .doubleClick = WM_LBUTTONDBLCLK};
constexpr ButtonMessages kRightButton = {.down = WM_RBUTTONDOWN, .up = WM_RBUTTONUP, .doubleClick = WM_RBUTTONDBLCLK};

// Keys the real platform flags as extended in their key data.
constexpr int kExtendedKeys[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_RCONTROL, VK_RMENU};

bool IsExtendedKey(int virtualKey) {
  for (int each : kExtendedKeys)
    if (each == virtualKey) return true;
  return false;
}

struct SideKey {
  int side;
  int either;
};

// Key messages name a modifier without its side, as on the real platform; the key table keeps both.
constexpr SideKey kSideKeys[] = {
    {.side = VK_LSHIFT, .either = VK_SHIFT},     {.side = VK_RSHIFT, .either = VK_SHIFT},
    {.side = VK_LCONTROL, .either = VK_CONTROL}, {.side = VK_RCONTROL, .either = VK_CONTROL},
    {.side = VK_LMENU, .either = VK_MENU},       {.side = VK_RMENU, .either = VK_MENU},
};

int MessageKeyOf(int virtualKey) {
  for (const SideKey& key : kSideKeys)
    if (key.side == virtualKey) return key.either;
  return virtualKey;
}

LPARAM PointData(POINT point) { return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)); }

class MessageSink final : public host::EventSink {
 public:
  void MouseMoved(int x, int y) override {
    lastKeyDown_ = 0;
    cursor_ = {.x = x, .y = y};
    win32::PostFromMachine(nullptr, WM_MOUSEMOVE, 0, PointData(cursor_));
  }

  void MouseButtonChanged(host::MouseButton button, host::ButtonAction action) override {
    lastKeyDown_ = 0;
    const bool left = button == host::MouseButton::Left;
    const ButtonMessages& messages = left ? kLeftButton : kRightButton;
    win32::ChangeKey(left ? VK_LBUTTON : VK_RBUTTON, action != host::ButtonAction::Up, false);
    win32::PostFromMachine(nullptr, ButtonMessage(messages, action), 0, PointData(cursor_));
  }

  void KeyChanged(const host::KeyEvent& key) override {
    const bool wasDown = win32::IsKeyDown(key.virtualKey);
    win32::ChangeKey(key.virtualKey, key.down, key.repeat);
    const LPARAM data = win32::KeyData({
        .scanCode = key.scanCode,
        .extended = IsExtendedKey(key.virtualKey),
        .previouslyDown = !key.down || wasDown || key.repeat,
        .releasing = !key.down,
    });
    const std::uint64_t serial = win32::PostFromMachine(nullptr, key.down ? WM_KEYDOWN : WM_KEYUP,
                                                        static_cast<WPARAM>(MessageKeyOf(key.virtualKey)), data);
    lastKeyDown_ = key.down ? serial : 0;
  }

  // Text that follows its key's press waits with that WM_KEYDOWN for TranslateMessage; other text (an input
  // method, a script) becomes WM_CHAR messages at once.
  void TextTyped(std::string_view utf8) override {
    const std::string ansi = win32::Utf8ToAnsi(utf8);
    if (ansi.empty()) return;
    if (lastKeyDown_ != 0 && win32::AttachTypedText(lastKeyDown_, ansi)) return;
    for (char each : ansi)
      win32::PostFromMachine(nullptr, WM_CHAR, static_cast<unsigned char>(each), win32::kTypedCharData);
  }

  void ActivationChanged(bool active, bool minimised) override {
    lastKeyDown_ = 0;
    const WPARAM state = MAKEWPARAM(active ? WA_ACTIVE : WA_INACTIVE, minimised ? 1 : 0);
    win32::PostFromMachine(nullptr, WM_ACTIVATE, state, 0);
  }

  void CloseRequested() override {
    lastKeyDown_ = 0;
    win32::PostFromMachine(nullptr, WM_CLOSE, 0, 0);
  }

  // The host's session writes the shot; the game is not told of it.
  void ShotRequested(std::string_view /*file*/, int /*scriptLine*/) override {}

  POINT Cursor() const { return cursor_; }

  void Reset() {
    cursor_ = {};
    lastKeyDown_ = 0;
  }

 private:
  // A double click is a double-click message only for classes that ask for them, as on the real platform.
  static UINT ButtonMessage(const ButtonMessages& messages, host::ButtonAction action) {
    switch (action) {
      case host::ButtonAction::Down:
        return messages.down;
      case host::ButtonAction::Up:
        return messages.up;
      case host::ButtonAction::DoubleClick:
        break;
    }
    const bool wantsDoubleClicks = (win32::WindowClassStyle(win32::MainWindow()) & CS_DBLCLKS) != 0;
    return wantsDoubleClicks ? messages.doubleClick : messages.down;
  }

  POINT cursor_{};
  // Serial of the WM_KEYDOWN just posted, which the text that follows belongs to; 0 after any other event.
  std::uint64_t lastKeyDown_ = 0;
};

MessageSink gSink;

}  // namespace

namespace win32 {

host::EventSink& HostEventSink() { return gSink; }

POINT CursorPosition() { return gSink.Cursor(); }

void ResetHostEvents() { gSink.Reset(); }

}  // namespace win32
