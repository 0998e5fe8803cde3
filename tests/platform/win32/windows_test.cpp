// Window classes and windows: registration, creation on the host, the messages sent by showing and
// destroying, DefWindowProcA, and the armed failures of both calls.
#include <gtest/gtest.h>

#include "tests/platform/win32/window_fixture.h"

namespace wintest {
namespace {

using WindowsTest = WindowTest;

TEST_F(WindowsTest, RegisterClassRefusesIncompleteAndDuplicateClasses) {
  struct Case {
    const char* what;
    WNDCLASSA wc;
  };
  const Case cases[] = {
      {.what = "no procedure", .wc = ClassRecord("other", nullptr)},
      {.what = "no name", .wc = ClassRecord(nullptr)},
      {.what = "the name taken", .wc = ClassRecord("test")},
      {.what = "the name taken in other letter case", .wc = ClassRecord("TEST")},
  };
  for (const Case& c : cases) EXPECT_EQ(RegisterClassA(&c.wc), 0) << c.what;
  const WNDCLASSA other = ClassRecord("other");
  const ATOM atom = RegisterClassA(&other);
  EXPECT_NE(atom, 0);
  EXPECT_EQ(RegisterClassA(&other), 0);
}

TEST_F(WindowsTest, CreateWindowOpensTheHostWindowWithTitleSizeAndClassIcon) {
  const HWND window =
      CreateWindowExA(0, "TEST", "game", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr, kInstance, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(screen->opens, 1);
  EXPECT_EQ(screen->title, "game");
  EXPECT_EQ(screen->width, 1024);
  EXPECT_EQ(screen->height, 768);
  EXPECT_EQ(screen->icon.width, 32);
  EXPECT_EQ(screen->icon.height, 32);
  EXPECT_EQ(GetWindowLongA(window, GWL_HINSTANCE), 0x00400000);
  EXPECT_TRUE(procCalls.empty()) << "creation sends nothing";
}

TEST_F(WindowsTest, TheTitleIsSetInWindows1251AndShownInUtf8) {
  const HWND window = MakeWindow();
  // "Игра 1" in Windows-1251.
  ASSERT_TRUE(SetWindowTextA(window, "\xC8\xE3\xF0\xE0 1"));
  EXPECT_EQ(screen->title, "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0 1");
  char text[16];
  EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 6);
  EXPECT_STREQ(text, "\xC8\xE3\xF0\xE0 1");
  // Cut to the buffer, with its zero.
  EXPECT_EQ(GetWindowTextA(window, text, 3), 2);
  EXPECT_STREQ(text, "\xC8\xE3");
  EXPECT_EQ(GetWindowTextA(window, text, 0), 0);
  EXPECT_STREQ(text, "\xC8\xE3") << "no room: the buffer is left alone";
  ASSERT_TRUE(SetWindowTextA(window, nullptr));
  EXPECT_EQ(screen->title, "");
  EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
}

TEST_F(WindowsTest, WindowTextCallsOnADeadWindowFail) {
  const HWND window = MakeWindow();
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(SetWindowTextA(window, "late"));
  EXPECT_EQ(screen->title, "test") << "the host's title is untouched";
  char text[8] = "old";
  EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
}

TEST_F(WindowsTest, CreateWindowFailsForAnUnknownClassOrWhenTheHostCannotOpenOne) {
  EXPECT_EQ(CreateWindowExA(0, "missing", "x", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, kInstance, nullptr), nullptr);
  EXPECT_EQ(screen->opens, 0);
  screen->opensWindows = false;
  EXPECT_EQ(MakeWindow(), nullptr);
  EXPECT_EQ(screen->opens, 1);
}

TEST_F(WindowsTest, ArmedFaultsFailRegistrationAndCreation) {
  testhooks::FailCall(testhooks::Fault::RegisterClassA, 0);
  const WNDCLASSA other = ClassRecord("other");
  EXPECT_EQ(RegisterClassA(&other), 0);
  EXPECT_NE(RegisterClassA(&other), 0) << "the fault was armed once";

  testhooks::FailCall(testhooks::Fault::CreateWindowExA, 0);
  EXPECT_EQ(MakeWindow(), nullptr);
  EXPECT_EQ(screen->opens, 0) << "a failed creation asks nothing of the host";
  EXPECT_NE(MakeWindow(), nullptr);
}

TEST_F(WindowsTest, ShowWindowSendsActivationBeforeReturning) {
  struct Case {
    int command;
    bool visible;
    bool sendsActivate;
    WPARAM activateState;
  };
  const Case cases[] = {
      {.command = SW_SHOWNORMAL, .visible = true, .sendsActivate = true, .activateState = MAKEWPARAM(WA_ACTIVE, 0)},
      {.command = SW_SHOW, .visible = true, .sendsActivate = true, .activateState = MAKEWPARAM(WA_ACTIVE, 0)},
      {.command = SW_SHOWMINIMIZED, .visible = true, .sendsActivate = true, .activateState = MAKEWPARAM(WA_ACTIVE, 1)},
      {.command = SW_HIDE, .visible = false, .sendsActivate = false, .activateState = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const HWND window = MakeWindow();
    procCalls.clear();
    screen->visibleCalls.clear();
    EXPECT_FALSE(ShowWindow(window, c.command)) << "it was hidden before";
    ASSERT_EQ(screen->visibleCalls, std::vector<bool>{c.visible});
    if (c.sendsActivate) {
      ASSERT_EQ(procCalls.size(), 1u);
      EXPECT_EQ(procCalls[0].window, window);
      EXPECT_EQ(procCalls[0].message, WM_ACTIVATE);
      EXPECT_EQ(procCalls[0].wParam, c.activateState);
    } else {
      EXPECT_TRUE(procCalls.empty());
    }
    EXPECT_EQ(ShowWindow(window, c.command), c.visible ? TRUE : FALSE) << "the previous visibility";
    EXPECT_TRUE(Drain().empty()) << "the activation was sent, not posted";
    DestroyWindow(window);
  }
}

TEST_F(WindowsTest, DestroyWindowSendsDestroyWhileTheWindowStillLives) {
  const HWND window = MakeWindow();
  bool aliveDuringDestroy = false;
  onProcCall = [&](const ProcCall& call) -> LRESULT {
    if (call.message == WM_DESTROY) {
      aliveDuringDestroy = IsWindow(call.window);
      PostQuitMessage(3);
    }
    return 0;
  };
  EXPECT_TRUE(DestroyWindow(window));
  ASSERT_EQ(procCalls.size(), 1u);
  EXPECT_EQ(procCalls[0].message, WM_DESTROY);
  EXPECT_TRUE(aliveDuringDestroy);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(screen->closes, 1);
  const std::vector<MSG> after = Drain();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].message, WM_QUIT);
  EXPECT_EQ(after[0].wParam, 3u);
}

TEST_F(WindowsTest, ADestroyedHandleStaysDeadAndCallsOnItFailHarmlessly) {
  const HWND window = MakeWindow();
  const HWND other = MakeWindow();
  ASSERT_TRUE(PostMessageA(window, kTestMessage, 1, 0));
  ASSERT_TRUE(PostMessageA(other, kTestMessage, 2, 0));
  ASSERT_NE(SetTimer(window, 1, 10, nullptr), 0u);
  testhooks::SetClock(0);
  DestroyWindow(window);
  procCalls.clear();

  EXPECT_FALSE(DestroyWindow(window));
  EXPECT_FALSE(ShowWindow(window, SW_SHOW));
  EXPECT_FALSE(UpdateWindow(window));
  EXPECT_FALSE(PostMessageA(window, kTestMessage, 3, 0));
  EXPECT_EQ(SendMessageA(window, kTestMessage, 4, 0), 0);
  EXPECT_EQ(GetWindowLongA(window, GWL_HINSTANCE), 0);
  EXPECT_EQ(SetTimer(window, 2, 10, nullptr), 0u);
  EXPECT_TRUE(procCalls.empty());

  testhooks::SetClock(1000);
  const std::vector<MSG> left = Drain();
  ASSERT_EQ(left.size(), 1u) << "the dead window's message and timer went with it";
  EXPECT_EQ(left[0].hwnd, other);
  EXPECT_EQ(left[0].wParam, 2u);
}

TEST_F(WindowsTest, DestroyingAgainFromInsideDestroyIsRefused) {
  const HWND window = MakeWindow();
  BOOL nested = TRUE;
  onProcCall = [&](const ProcCall& call) -> LRESULT {
    if (call.message == WM_DESTROY) nested = DestroyWindow(call.window);
    return 0;
  };
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(nested);
  EXPECT_EQ(procCalls.size(), 1u);
  EXPECT_EQ(screen->closes, 1);
}

TEST_F(WindowsTest, DefWindowProcDestroysOnCloseAndAnswersZeroOtherwise) {
  const HWND window = MakeWindow();
  EXPECT_EQ(DefWindowProcA(window, kTestMessage, 1, 2), 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(procCalls.empty());
  EXPECT_EQ(DefWindowProcA(window, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(window));
  ASSERT_EQ(procCalls.size(), 1u);
  EXPECT_EQ(procCalls[0].message, WM_DESTROY);
}

TEST_F(WindowsTest, TheHostsCloseRequestReachesDefWindowProcThroughTheQueue) {
  const HWND window = MakeWindow();
  onProcCall = [](const ProcCall& call) { return DefWindowProcA(call.window, call.message, call.wParam, call.lParam); };
  Feed([](host::EventSink& sink) { sink.CloseRequested(); });
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, window);
  EXPECT_EQ(msg.message, WM_CLOSE);
  DispatchMessageA(&msg);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace wintest
