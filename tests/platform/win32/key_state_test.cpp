// GetAsyncKeyState over turns of the loop: a tap within one turn reads down until the next, held keys, repeats
// and releases as they come, both sides of the modifiers, the mouse buttons, and every key the SDL host maps.
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/host/core/key_codes.h"
#include "platform/host/sdl/sdl_keys.h"
#include "tests/platform/win32/window_fixture.h"

namespace wintest {
namespace {

using Event = std::function<void(host::EventSink&)>;

Event Key(int virtualKey, bool down, bool repeat = false) {
  return [=](host::EventSink& sink) {
    sink.KeyChanged(
        {.virtualKey = virtualKey, .scanCode = host::ScanCodeOf(virtualKey), .down = down, .repeat = repeat});
  };
}

Event Button(host::MouseButton button, host::ButtonAction action) {
  return [=](host::EventSink& sink) { sink.MouseButtonChanged(button, action); };
}

bool Down(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

class KeyStateTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window = MakeWindow();
  }

  // One turn of the loop: these events arrive, the queue is looked at once, and the messages it then holds
  // are added to `messages`.
  void Turn(const std::vector<Event>& events) {
    for (const Event& event : events) Feed(event);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) messages.push_back(msg);
  }

  HWND window = nullptr;
  std::vector<MSG> messages;
};

TEST_F(KeyStateTest, ATapWithinOneTurnReadsDownUntilTheNextTurnAndItsMessagesKeepTheirOrder) {
  struct Case {
    const char* what;
    std::vector<Event> firstTurn;
    std::vector<Event> secondTurn;
    bool downAfterFirst;
    bool downAfterSecond;
    std::vector<UINT> messages;
  };
  const Case cases[] = {
      {"a tap", {Key(VK_F12, true), Key(VK_F12, false)}, {}, true, false, {WM_KEYDOWN, WM_KEYUP}},
      {"a press, released the turn after",
       {Key(VK_F12, true)},
       {Key(VK_F12, false)},
       true,
       false,
       {WM_KEYDOWN, WM_KEYUP}},
      {"a tap pressed again in its turn",
       {Key(VK_F12, true), Key(VK_F12, false), Key(VK_F12, true)},
       {},
       true,
       true,
       {WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN}},
      {"a tap, then one more in the next turn",
       {Key(VK_F12, true), Key(VK_F12, false)},
       {Key(VK_F12, true), Key(VK_F12, false)},
       true,
       true,
       {WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN, WM_KEYUP}},
      {"a release alone", {Key(VK_F12, false)}, {}, false, false, {WM_KEYUP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testhooks::SetKeyState(VK_F12, false);
    messages.clear();
    Turn(c.firstTurn);
    EXPECT_EQ(Down(VK_F12), c.downAfterFirst);
    Turn(c.secondTurn);
    EXPECT_EQ(Down(VK_F12), c.downAfterSecond);
    std::vector<UINT> taken;
    for (const MSG& msg : messages) taken.push_back(msg.message);
    EXPECT_EQ(taken, c.messages) << "the messages come as the events did, none held back";
  }
  Turn({});
  EXPECT_FALSE(Down(VK_F12)) << "the last tap goes up a turn later";
}

TEST_F(KeyStateTest, HeldKeysRepeatsAndLaterReleasesReadAsTheyCome) {
  Turn({Key('A', true)});
  EXPECT_TRUE(Down('A'));
  Turn({Key('A', true, true), Key('A', false)});
  EXPECT_FALSE(Down('A')) << "a key held since an earlier turn goes up at its release, repeats or not";
  Turn({Key('A', true), Key('B', true), Key('A', false)});
  EXPECT_TRUE(Down('A'));
  EXPECT_TRUE(Down('B'));
  Turn({Key('B', false)});
  EXPECT_FALSE(Down('A'));
  EXPECT_FALSE(Down('B'));
  ASSERT_EQ(messages.size(), 7u);
  const UINT order[] = {WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_KEYUP};
  const WPARAM keys[] = {'A', 'A', 'A', 'A', 'B', 'A', 'B'};
  for (std::size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i].message, order[i]) << i;
    EXPECT_EQ(messages[i].wParam, keys[i]) << i;
  }
}

TEST_F(KeyStateTest, MouseButtonsReadAsKeysAndTheirTapsAreHeldToo) {
  using host::ButtonAction;
  using host::MouseButton;
  Turn({Button(MouseButton::Left, ButtonAction::Down), Button(MouseButton::Left, ButtonAction::Up)});
  EXPECT_TRUE(Down(VK_LBUTTON));
  EXPECT_FALSE(Down(VK_RBUTTON));
  Turn({Button(MouseButton::Right, ButtonAction::DoubleClick)});
  EXPECT_FALSE(Down(VK_LBUTTON));
  EXPECT_TRUE(Down(VK_RBUTTON));
  Turn({Button(MouseButton::Right, ButtonAction::Up)});
  EXPECT_FALSE(Down(VK_RBUTTON));
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(messages[1].message, WM_LBUTTONUP);
  EXPECT_EQ(messages[2].message, WM_RBUTTONDBLCLK);
  EXPECT_EQ(messages[3].message, WM_RBUTTONUP);
}

TEST_F(KeyStateTest, EachSideOfAModifierReadsByItselfAndThePlainNameForEither) {
  constexpr LPARAM kExtended = LPARAM{1} << 24;
  const struct {
    int left, right, either;
  } modifiers[] = {
      {VK_LSHIFT, VK_RSHIFT, VK_SHIFT}, {VK_LCONTROL, VK_RCONTROL, VK_CONTROL}, {VK_LMENU, VK_RMENU, VK_MENU}};
  for (const auto& m : modifiers) {
    SCOPED_TRACE(m.either);
    messages.clear();
    Turn({Key(m.left, true)});
    EXPECT_TRUE(Down(m.left));
    EXPECT_FALSE(Down(m.right));
    EXPECT_TRUE(Down(m.either));
    Turn({Key(m.right, true)});
    Turn({Key(m.left, false)});
    EXPECT_FALSE(Down(m.left));
    EXPECT_TRUE(Down(m.either)) << "the other side still holds it";
    Turn({Key(m.right, false)});
    EXPECT_FALSE(Down(m.either));
    ASSERT_EQ(messages.size(), 4u);
    for (const MSG& msg : messages) EXPECT_EQ(msg.wParam, static_cast<WPARAM>(m.either)) << "messages name no side";
    EXPECT_EQ(messages[0].lParam & kExtended, 0);
    EXPECT_EQ(messages[1].lParam & kExtended, m.either == VK_SHIFT ? 0 : kExtended)
        << "right Ctrl and Alt are extended";
  }
}

struct SdlKey {
  SDL_Scancode scancode;
  int virtualKey;
};

// Every key the SDL host maps, with the classic name a game reads it by.
constexpr SdlKey kSdlKeys[] = {
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL},
    {SDL_SCANCODE_LALT, VK_LMENU},
    {SDL_SCANCODE_RALT, VK_RMENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_SEPARATOR, VK_SEPARATOR},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_HELP, VK_HELP},
    {SDL_SCANCODE_SELECT, VK_SELECT},
    {SDL_SCANCODE_EXECUTE, VK_EXECUTE},
    {SDL_SCANCODE_SLEEP, VK_SLEEP},
    {SDL_SCANCODE_CANCEL, VK_CANCEL},
    {SDL_SCANCODE_F1, VK_F1},
    {SDL_SCANCODE_F2, VK_F2},
    {SDL_SCANCODE_F3, VK_F3},
    {SDL_SCANCODE_F4, VK_F4},
    {SDL_SCANCODE_F5, VK_F5},
    {SDL_SCANCODE_F6, VK_F6},
    {SDL_SCANCODE_F7, VK_F7},
    {SDL_SCANCODE_F8, VK_F8},
    {SDL_SCANCODE_F9, VK_F9},
    {SDL_SCANCODE_F10, VK_F10},
    {SDL_SCANCODE_F11, VK_F11},
    {SDL_SCANCODE_F12, VK_F12},
    {SDL_SCANCODE_F13, VK_F13},
    {SDL_SCANCODE_F14, VK_F14},
    {SDL_SCANCODE_F15, VK_F15},
    {SDL_SCANCODE_F16, VK_F16},
    {SDL_SCANCODE_F17, VK_F17},
    {SDL_SCANCODE_F18, VK_F18},
    {SDL_SCANCODE_F19, VK_F19},
    {SDL_SCANCODE_F20, VK_F20},
    {SDL_SCANCODE_F21, VK_F21},
    {SDL_SCANCODE_F22, VK_F22},
    {SDL_SCANCODE_F23, VK_F23},
    {SDL_SCANCODE_F24, VK_F24},
};

TEST_F(KeyStateTest, EveryKeyTheSdlHostMapsReadsByItsClassicName) {
  std::set<int> listed;
  for (const SdlKey& key : kSdlKeys) listed.insert(key.scancode);
  for (int i = 0; i < 26; ++i) listed.insert(SDL_SCANCODE_A + i);
  for (int i = 0; i < 10; ++i) listed.insert(SDL_SCANCODE_1 + i);
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (host::VirtualKeyOf(static_cast<SDL_Scancode>(scancode)) == 0) continue;
    EXPECT_EQ(listed.count(scancode), 1u)
        << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)) << " is mapped but not listed here";
  }
  std::vector<SdlKey> keys(std::begin(kSdlKeys), std::end(kSdlKeys));
  for (int i = 0; i < 26; ++i) keys.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), 'A' + i});
  for (int i = 0; i < 9; ++i) keys.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), '1' + i});
  keys.push_back({SDL_SCANCODE_0, '0'});
  for (const SdlKey& key : keys) {
    SCOPED_TRACE(SDL_GetScancodeName(key.scancode));
    const int reported = host::VirtualKeyOf(key.scancode);
    ASSERT_EQ(reported, key.virtualKey);
    Turn({Key(reported, true)});
    EXPECT_TRUE(Down(key.virtualKey));
    Turn({Key(reported, false)});
    EXPECT_FALSE(Down(key.virtualKey));
  }
}

}  // namespace
}  // namespace wintest
