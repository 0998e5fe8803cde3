// The message queue: arrival order, WM_QUIT last, PM_NOREMOVE, filters, dispatch, and the host's events
// turned into messages.
#include <gtest/gtest.h>

#include "tests/platform/win32/window_fixture.h"

namespace wintest {
namespace {

using MessageQueueTest = WindowTest;

std::vector<UINT> MessagesOf(const std::vector<MSG>& taken) {
  std::vector<UINT> messages;
  for (const MSG& msg : taken) messages.push_back(msg.message);
  return messages;
}

TEST_F(MessageQueueTest, PostedAndHostMessagesComeInArrivalOrderAndQuitLast) {
  const HWND window = MakeWindow();
  PostMessageA(window, kTestMessage, 1, 0);
  PostQuitMessage(0);
  PostMessageA(window, kTestMessage, 2, 0);
  Feed([](host::EventSink& sink) { sink.MouseMoved(4, 5); });
  MSG first;
  ASSERT_TRUE(PeekMessageA(&first, nullptr, 0, 0, PM_REMOVE));  // pumps the mouse move in behind the posts
  PostMessageA(window, kTestMessage, 3, 0);
  Feed([](host::EventSink& sink) { sink.ActivationChanged(true, false); });

  std::vector<MSG> taken = {first};
  for (const MSG& msg : Drain()) taken.push_back(msg);
  const std::vector<UINT> expected = {kTestMessage, kTestMessage, WM_MOUSEMOVE, kTestMessage, WM_ACTIVATE, WM_QUIT};
  ASSERT_EQ(MessagesOf(taken), expected);
  EXPECT_EQ(taken[0].wParam, 1u);
  EXPECT_EQ(taken[1].wParam, 2u);
  EXPECT_EQ(taken[3].wParam, 3u);
  EXPECT_EQ(taken[5].hwnd, nullptr);
  MSG none;
  EXPECT_FALSE(PeekMessageA(&none, nullptr, 0, 0, PM_REMOVE)) << "WM_QUIT is taken once";
}

// PeekMessageA never waits for a message, but a minimised window with nothing waiting rests in the host
// first, and what arrived during the rest is handed out by the same call.
TEST_F(MessageQueueTest, AnEmptyQueueRestsOnlyWhileMinimisedAndHandsOutWhatArrived) {
  const HWND window = MakeWindow();
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(screen->rests, 0) << "an active window never rests";
  screen->minimised = true;
  PostMessageA(window, kTestMessage, 1, 0);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(screen->rests, 0) << "a waiting message is handed out at once";
  screen->arrivingDuringRest.push_back([](host::EventSink& sink) { sink.ActivationChanged(true, false); });
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_ACTIVATE);
  EXPECT_EQ(screen->rests, 1);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(screen->rests, 2) << "one rest per call, then the answer is no";
}

TEST_F(MessageQueueTest, NoRemoveLeavesMessagesAndQuitWaiting) {
  const HWND window = MakeWindow();
  PostMessageA(window, kTestMessage, 7, 0);
  PostQuitMessage(5);
  MSG msg;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, kTestMessage);
  }
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  const std::vector<MSG> rest = Drain();
  ASSERT_EQ(MessagesOf(rest), std::vector<UINT>{WM_QUIT});
  EXPECT_EQ(rest[0].wParam, 5u);
}

TEST_F(MessageQueueTest, WindowAndRangeFiltersPickMatchingMessages) {
  const HWND first = MakeWindow();
  const HWND second = MakeWindow();
  PostMessageA(first, kTestMessage, 1, 0);
  PostMessageA(second, WM_MOUSEMOVE, 2, 0);
  PostMessageA(second, kTestMessage, 3, 0);
  PostQuitMessage(0);

  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, second, kTestMessage, kTestMessage, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  ASSERT_TRUE(PeekMessageA(&msg, second, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  EXPECT_FALSE(PeekMessageA(&msg, second, 0, 0, PM_REMOVE)) << "WM_QUIT belongs to no window";
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE) && msg.message == WM_QUIT)
      << "a range filter lets WM_QUIT through, after the queue's other matches";
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
}

TEST_F(MessageQueueTest, DispatchCallsTheWindowProcedureAndIgnoresDeadWindows) {
  const HWND window = MakeWindow();
  onProcCall = [](const ProcCall& call) -> LRESULT { return static_cast<LRESULT>(call.wParam) * 2; };
  const MSG msg = {.hwnd = window, .message = kTestMessage, .wParam = 21, .lParam = 9, .time = 0, .pt = {}};
  EXPECT_EQ(DispatchMessageA(&msg), 42);
  ASSERT_EQ(procCalls.size(), 1u);
  EXPECT_EQ(procCalls[0].lParam, 9);
  DestroyWindow(window);
  procCalls.clear();
  EXPECT_EQ(DispatchMessageA(&msg), 0);
  EXPECT_TRUE(procCalls.empty());
}

TEST_F(MessageQueueTest, MessagesCarryTheTimeAndCursorPosition) {
  MakeWindow();
  testhooks::SetClock(1234);
  Feed([](host::EventSink& sink) { sink.MouseMoved(30, 40); });
  const std::vector<MSG> taken = Drain();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].time, 1234u);
  EXPECT_EQ(taken[0].pt.x, 30);
  EXPECT_EQ(taken[0].pt.y, 40);
}

TEST_F(MessageQueueTest, HostEventsBecomeMessagesForTheMainWindow) {
  struct Case {
    const char* what;
    std::function<void(host::EventSink&)> event;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  using host::ButtonAction;
  using host::MouseButton;
  const Case cases[] = {
      {.what = "move",
       .event = [](host::EventSink& s) { s.MouseMoved(10, 20); },
       .message = WM_MOUSEMOVE,
       .wParam = 0,
       .lParam = MAKELPARAM(10, 20)},
      {.what = "move off the top left",
       .event = [](host::EventSink& s) { s.MouseMoved(-1, -2); },
       .message = WM_MOUSEMOVE,
       .wParam = 0,
       .lParam = 0xFFFEFFFF},
      {.what = "left down",
       .event = [](host::EventSink& s) { s.MouseButtonChanged(MouseButton::Left, ButtonAction::Down); },
       .message = WM_LBUTTONDOWN,
       .wParam = 0,
       .lParam = MAKELPARAM(7, 8)},
      {.what = "left up",
       .event = [](host::EventSink& s) { s.MouseButtonChanged(MouseButton::Left, ButtonAction::Up); },
       .message = WM_LBUTTONUP,
       .wParam = 0,
       .lParam = MAKELPARAM(7, 8)},
      {.what = "left double",
       .event = [](host::EventSink& s) { s.MouseButtonChanged(MouseButton::Left, ButtonAction::DoubleClick); },
       .message = WM_LBUTTONDBLCLK,
       .wParam = 0,
       .lParam = MAKELPARAM(7, 8)},
      {.what = "right down",
       .event = [](host::EventSink& s) { s.MouseButtonChanged(MouseButton::Right, ButtonAction::Down); },
       .message = WM_RBUTTONDOWN,
       .wParam = 0,
       .lParam = MAKELPARAM(7, 8)},
      {.what = "right up",
       .event = [](host::EventSink& s) { s.MouseButtonChanged(MouseButton::Right, ButtonAction::Up); },
       .message = WM_RBUTTONUP,
       .wParam = 0,
       .lParam = MAKELPARAM(7, 8)},
      {.what = "right double",
       .event = [](host::EventSink& s) { s.MouseButtonChanged(MouseButton::Right, ButtonAction::DoubleClick); },
       .message = WM_RBUTTONDBLCLK,
       .wParam = 0,
       .lParam = MAKELPARAM(7, 8)},
      {.what = "focus back",
       .event = [](host::EventSink& s) { s.ActivationChanged(true, false); },
       .message = WM_ACTIVATE,
       .wParam = MAKEWPARAM(WA_ACTIVE, 0),
       .lParam = 0},
      {.what = "focus lost",
       .event = [](host::EventSink& s) { s.ActivationChanged(false, false); },
       .message = WM_ACTIVATE,
       .wParam = MAKEWPARAM(WA_INACTIVE, 0),
       .lParam = 0},
      {.what = "minimised",
       .event = [](host::EventSink& s) { s.ActivationChanged(false, true); },
       .message = WM_ACTIVATE,
       .wParam = MAKEWPARAM(WA_INACTIVE, 1),
       .lParam = 0},
      {.what = "close",
       .event = [](host::EventSink& s) { s.CloseRequested(); },
       .message = WM_CLOSE,
       .wParam = 0,
       .lParam = 0},
  };
  const HWND main = MakeWindow();
  MakeWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Buttons report where the last move put the pointer.
    Feed([](host::EventSink& s) { s.MouseMoved(7, 8); });
    Drain();
    Feed(c.event);
    const std::vector<MSG> taken = Drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].hwnd, main);
    EXPECT_EQ(taken[0].message, c.message);
    EXPECT_EQ(taken[0].wParam, c.wParam);
    EXPECT_EQ(taken[0].lParam, c.lParam);
  }
}

TEST_F(MessageQueueTest, ADoubleClickIsAPressForClassesWithoutDoubleClicks) {
  RegisterRecordingClass("plain", 0);
  CreateWindowExA(0, "plain", "plain", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, kInstance, nullptr);
  Feed([](host::EventSink& s) { s.MouseButtonChanged(host::MouseButton::Left, host::ButtonAction::DoubleClick); });
  EXPECT_EQ(MessagesOf(Drain()), std::vector<UINT>{WM_LBUTTONDOWN});
}

TEST_F(MessageQueueTest, HostEventsWithoutAWindowAreDropped) {
  Feed([](host::EventSink& s) { s.MouseMoved(1, 1); });
  Feed([](host::EventSink& s) { s.CloseRequested(); });
  EXPECT_TRUE(Drain().empty());
}

TEST_F(MessageQueueTest, InjectedMessagesGoToTheNamedOrMainWindow) {
  const HWND main = MakeWindow();
  const HWND other = MakeWindow();
  testhooks::InjectMessage(nullptr, WM_CHAR, 'x', 1);
  testhooks::InjectMessage(other, WM_CHAR, 'y', 1);
  const std::vector<MSG> taken = Drain();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].hwnd, main);
  EXPECT_EQ(taken[1].hwnd, other);
}

}  // namespace
}  // namespace wintest
