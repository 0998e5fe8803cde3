// The window procedure's handling of the message-fed state, and the message pump.
#include <gtest/gtest.h>

#include <vector>

#include "app/app_state.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "platform/testing/hooks.h"

namespace {

struct Sent {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct Expected {
  int mouseX, mouseY;
  bool leftDown, rightDown, leftDouble, rightDouble;
  ClickPoint leftPress, leftRelease, rightPress, rightRelease;
};

struct StateCase {
  const char* name;
  std::vector<Sent> messages;
  Expected expected;
};

constexpr ClickPoint kNone = {-1, -1};

void ResetShellState() {
  MouseX = MouseY = 0;
  LeftDown = RightDown = LeftDoubleClick = RightDoubleClick = CharPending = false;
  LeftPress = LeftRelease = RightPress = RightRelease = kNone;
  LastChar = LastCharData = 0;
  AppActive = false;
}

bool operator==(ClickPoint a, ClickPoint b) { return a.x == b.x && a.y == b.y; }

const std::vector<StateCase> kStateCases = {
    {"press before any move records (0, 0)",
     {{WM_LBUTTONDOWN, 0, MAKELPARAM(5, 6)}},
     {0, 0, true, false, false, false, {0, 0}, kNone, kNone, kNone}},
    {"buttons record the last move, not their own position",
     {{WM_MOUSEMOVE, 0, MAKELPARAM(40, 30)}, {WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1)}, {WM_LBUTTONUP, 0, 0}},
     {40, 30, false, false, false, false, {40, 30}, {40, 30}, kNone, kNone}},
    {"double click sets the flag and the press but not LeftDown",
     {{WM_MOUSEMOVE, 0, MAKELPARAM(7, 8)},
      {WM_LBUTTONDOWN, 0, 0},
      {WM_LBUTTONUP, 0, 0},
      {WM_MOUSEMOVE, 0, MAKELPARAM(9, 10)},
      {WM_LBUTTONDBLCLK, 0, 0}},
     {9, 10, false, false, true, false, {9, 10}, {7, 8}, kNone, kNone}},
    {"the button-up after a double click clears LeftDown and sets the release",
     {{WM_LBUTTONDBLCLK, 0, 0}, {WM_MOUSEMOVE, 0, MAKELPARAM(3, 4)}, {WM_LBUTTONUP, 0, 0}},
     {3, 4, false, false, true, false, {0, 0}, {3, 4}, kNone, kNone}},
    {"right button and its double click",
     {{WM_MOUSEMOVE, 0, MAKELPARAM(100, 200)}, {WM_RBUTTONDOWN, 0, 0}, {WM_RBUTTONUP, 0, 0}, {WM_RBUTTONDBLCLK, 0, 0}},
     {100, 200, false, false, false, true, kNone, kNone, {100, 200}, {100, 200}}},
    {"a negative coordinate is stored as its unsigned 16-bit value",
     {{WM_MOUSEMOVE, 0, MAKELPARAM(0xFFFF, 0xFFFE)}},
     {65535, 65534, false, false, false, false, kNone, kNone, kNone, kNone}},
};

class ShellStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testhooks::ResetPlatform();
    ResetShellState();
  }
  void TearDown() override { ResetShellState(); }
};

TEST_F(ShellStateTest, MouseMessagesFeedTheState) {
  for (const StateCase& c : kStateCases) {
    SCOPED_TRACE(c.name);
    ResetShellState();
    for (const Sent& m : c.messages) EXPECT_EQ(WindowProc(nullptr, m.message, m.wParam, m.lParam), 0);
    const Expected& e = c.expected;
    EXPECT_EQ(MouseX, e.mouseX);
    EXPECT_EQ(MouseY, e.mouseY);
    EXPECT_EQ(LeftDown, e.leftDown);
    EXPECT_EQ(RightDown, e.rightDown);
    EXPECT_EQ(LeftDoubleClick, e.leftDouble);
    EXPECT_EQ(RightDoubleClick, e.rightDouble);
    EXPECT_TRUE(LeftPress == e.leftPress);
    EXPECT_TRUE(LeftRelease == e.leftRelease);
    EXPECT_TRUE(RightPress == e.rightPress);
    EXPECT_TRUE(RightRelease == e.rightRelease);
  }
}

TEST_F(ShellStateTest, ActivationFollowsOnlyTheMinimisedFlag) {
  const struct {
    WPARAM wParam;
    bool active;
  } cases[] = {
      {MAKEWPARAM(WA_ACTIVE, 0), true},   {MAKEWPARAM(WA_INACTIVE, 1), false}, {MAKEWPARAM(WA_CLICKACTIVE, 0), true},
      {MAKEWPARAM(WA_INACTIVE, 0), true},  // deactivated but still shown: frames go on
      {MAKEWPARAM(WA_ACTIVE, 1), false},
  };
  for (const auto& c : cases) {
    WindowProc(nullptr, WM_ACTIVATE, c.wParam, 0);
    EXPECT_EQ(AppActive, c.active) << "wParam 0x" << std::hex << c.wParam;
  }
}

TEST_F(ShellStateTest, CharactersStayPendingUntilTheGameClearsThem) {
  WindowProc(nullptr, WM_CHAR, 0xE0, 0x001E0001);
  WindowProc(nullptr, WM_TIMER, 1, 0);
  WindowProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_EQ(LastChar, 0xE0u);
  EXPECT_EQ(LastCharData, 0x001E0001u);
  EXPECT_TRUE(CharPending);
}

TEST_F(ShellStateTest, PumpMessagesTakesOneMessageAndSwallowsTheQuit) {
  EXPECT_FALSE(PumpMessages());  // empty queue
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.lpszClassName = "game";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND window = CreateWindowExA(0, "game", "game", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(12, 34));
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(56, 78));
  PostQuitMessage(3);
  EXPECT_FALSE(PumpMessages());
  EXPECT_EQ(MouseX, 12);
  EXPECT_FALSE(PumpMessages());
  EXPECT_EQ(MouseX, 56);
  EXPECT_TRUE(PumpMessages());
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "the quit message was taken";
  DestroyWindow(window);
}

}  // namespace
