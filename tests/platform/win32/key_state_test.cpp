// GetAsyncKeyState over turns of the loop: a tap within one turn reads down until the next, held keys, repeats
// and releases as they come, both sides of the modifiers, and the mouse buttons.
#include <gtest/gtest.h>

#include "platform/host/core/key_codes.h"
#include "tests/platform/win32/window_fixture.h"

namespace wintest {
namespace {

using Event = std::function<void(host::EventSink&)>;

// Builds the event without running it. The lambda copies its arguments, so it can wait in the fake
// screen's pending list until the next pump. The scan code is derived from the virtual key, so the
// two always agree.
Event Key(int virtualKey, bool down, bool repeat = false) {
  return [=](host::EventSink& sink) {
    sink.KeyChanged(
        {.virtualKey = virtualKey, .scanCode = host::ScanCodeOf(virtualKey), .down = down, .repeat = repeat});
  };
}

Event Button(host::MouseButton button, host::ButtonAction action) {
  return [=](host::EventSink& sink) { sink.MouseButtonChanged(button, action); };
}

// Only the top bit counts as "down". The low bit of the result is masked off, so a value of 1
// reads as up and 0x8000 as down.
bool Down(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

class KeyStateTest : public WindowTest {
 protected:
  void SetUp() override {
    // The base set-up goes first: MakeWindow needs the window class and the fake screen that the
    // fixture prepares.
    WindowTest::SetUp();
    window = MakeWindow();
  }

  // One turn of the loop: these events arrive, the queue is looked at once, and the messages it then holds
  // are added to `messages`.
  void Turn(const std::vector<Event>& events) {
    for (const Event& event : events) Feed(event);
    MSG msg;
    // This first look leaves the messages in place, and the loop after it removes them. The
    // removing looks, including the last one that finds nothing, must not end a tap: the first
    // case below expects F12 still down after them.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) messages.push_back(msg);
  }

  HWND window = nullptr;
  // Grows across turns, so a test that loops over cases has to clear it for each one.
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
    // The cases share one window and one key state. The third leaves F12 held and the fourth
    // leaves a tap still reading down, so without this reset the next case would start with the
    // key already pressed.
    testhooks::SetKeyState(VK_F12, false);
    messages.clear();
    Turn(c.firstTurn);
    EXPECT_EQ(Down(VK_F12), c.downAfterFirst);
    Turn(c.secondTurn);
    EXPECT_EQ(Down(VK_F12), c.downAfterSecond);
    // Comparing the whole list checks number and order together: a message lost, added or moved
    // fails the case.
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
  // A went down in the turn before, so its release counts at once. The repeat in between must not
  // look like a fresh press, which would keep the key down for another turn.
  Turn({Key('A', true, true), Key('A', false)});
  EXPECT_FALSE(Down('A')) << "a key held since an earlier turn goes up at its release, repeats or not";
  // Here A is both pressed and released within the turn, so it still reads down, next to B, which
  // is really held.
  Turn({Key('A', true), Key('B', true), Key('A', false)});
  EXPECT_TRUE(Down('A'));
  EXPECT_TRUE(Down('B'));
  // Only B is released here. A goes up as well because the turn of its tap is over.
  Turn({Key('B', false)});
  EXPECT_FALSE(Down('A'));
  EXPECT_FALSE(Down('B'));
  // One, two, three and one events over the four turns make seven messages. The repeat is among
  // them, as a second WM_KEYDOWN for A.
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
  // A double click arrives in place of a plain press, so it must set the button's state too. This
  // new turn also ends the left button's tap.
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
  // Bit 24 of a key message's lParam, 0x01000000, marks an extended key.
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
    // Both sides are now held. Each change gets its own turn, so the tap rule never hides a
    // release, and four turns give the four messages counted below.
    Turn({Key(m.right, true)});
    Turn({Key(m.left, false)});
    EXPECT_FALSE(Down(m.left));
    EXPECT_TRUE(Down(m.either)) << "the other side still holds it";
    Turn({Key(m.right, false)});
    EXPECT_FALSE(Down(m.either));
    ASSERT_EQ(messages.size(), 4u);
    for (const MSG& msg : messages) EXPECT_EQ(msg.wParam, static_cast<WPARAM>(m.either)) << "messages name no side";
    EXPECT_EQ(messages[0].lParam & kExtended, 0);
    // Message 1 is the press of the right-hand key. Right Shift does not carry the flag, so for
    // Shift both presses have bit 24 clear.
    EXPECT_EQ(messages[1].lParam & kExtended, m.either == VK_SHIFT ? 0 : kExtended)
        << "right Ctrl and Alt are extended";
  }
}

}  // namespace
}  // namespace wintest
