// Timers under the test clock: WM_TIMER at the period as the queue is read, behind every other message,
// one per late read, PM_NOREMOVE, KillTimer, timer procedures and timers without a window.
#include <gtest/gtest.h>

#include "tests/platform/win32/window_fixture.h"

namespace wintest {
namespace {

std::vector<std::uintptr_t> procTimerIds;

void CountingTimerProc(HWND /*window*/, UINT message, std::uintptr_t id, DWORD /*time*/) {
  if (message == WM_TIMER) procTimerIds.push_back(id);
}

class TimersTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    procTimerIds.clear();
    window = MakeWindow();
    testhooks::SetClock(1000);
  }

  // The identifiers of the WM_TIMER messages waiting at this time.
  std::vector<WPARAM> TimersAt(std::uint64_t ms) {
    testhooks::SetClock(ms);
    std::vector<WPARAM> ids;
    for (const MSG& msg : Drain()) {
      EXPECT_EQ(msg.message, WM_TIMER);
      ids.push_back(msg.wParam);
    }
    return ids;
  }

  HWND window = nullptr;
};

TEST_F(TimersTest, ATimerFiresAtItsPeriodAndOnceForALateRead) {
  ASSERT_EQ(SetTimer(window, 1, 1000, nullptr), 1u);
  EXPECT_TRUE(TimersAt(1999).empty());
  EXPECT_EQ(TimersAt(2000), std::vector<WPARAM>{1});
  EXPECT_TRUE(TimersAt(2000).empty());
  EXPECT_EQ(TimersAt(5500), std::vector<WPARAM>{1}) << "three periods missed, one message";
  EXPECT_TRUE(TimersAt(5999).empty());
  EXPECT_EQ(TimersAt(6000), std::vector<WPARAM>{1}) << "the rhythm is kept";
}

TEST_F(TimersTest, TimerMessagesWaitBehindEveryOtherMessage) {
  SetTimer(window, 1, 100, nullptr);
  testhooks::SetClock(1100);
  PostMessageA(window, kTestMessage, 0, 0);
  Feed([](host::EventSink& sink) { sink.MouseMoved(1, 2); });
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, kTestMessage);
  const std::vector<MSG> taken = Drain();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[1].message, WM_MOUSEMOVE);
  EXPECT_EQ(taken[2].message, WM_TIMER);
  EXPECT_EQ(taken[2].hwnd, window);
}

TEST_F(TimersTest, NoRemoveLeavesTheTimerDue) {
  SetTimer(window, 4, 100, nullptr);
  testhooks::SetClock(1100);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(TimersAt(1100), std::vector<WPARAM>{4});
}

TEST_F(TimersTest, KillTimerStopsItAndSetTimerAgainRestartsIt) {
  SetTimer(window, 1, 100, nullptr);
  SetTimer(window, 2, 100, nullptr);
  EXPECT_TRUE(KillTimer(window, 1));
  EXPECT_FALSE(KillTimer(window, 1));
  EXPECT_EQ(TimersAt(1100), std::vector<WPARAM>{2});
  SetTimer(window, 2, 500, nullptr);
  EXPECT_TRUE(TimersAt(1200).empty()) << "setting it again replaced its period";
  EXPECT_EQ(TimersAt(1600), std::vector<WPARAM>{2});
}

TEST_F(TimersTest, PeriodsBelowTenMillisecondsAreRaisedToTen) {
  SetTimer(window, 1, 0, nullptr);
  EXPECT_TRUE(TimersAt(1009).empty());
  EXPECT_EQ(TimersAt(1010), std::vector<WPARAM>{1});
}

TEST_F(TimersTest, ATimerProcedureIsCalledInsteadOfTheWindowProcedure) {
  SetTimer(window, 9, 100, CountingTimerProc);
  testhooks::SetClock(1100);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(&CountingTimerProc));
  DispatchMessageA(&msg);
  EXPECT_EQ(procTimerIds, std::vector<std::uintptr_t>{9});
  EXPECT_TRUE(procCalls.empty());
}

TEST_F(TimersTest, AForgedTimerMessageCallsNoProcedure) {
  SetTimer(window, 9, 100, nullptr);
  const MSG forged = {.hwnd = window,
                      .message = WM_TIMER,
                      .wParam = 9,
                      .lParam = reinterpret_cast<LPARAM>(&CountingTimerProc),
                      .time = 0,
                      .pt = {}};
  DispatchMessageA(&forged);
  KillTimer(window, 9);
  DispatchMessageA(&forged);
  EXPECT_TRUE(procTimerIds.empty());
  EXPECT_TRUE(procCalls.empty());
}

TEST_F(TimersTest, TimersWithoutAWindowGetIdentifiersOfTheirOwn) {
  const std::uintptr_t first = SetTimer(nullptr, 77, 100, CountingTimerProc);
  const std::uintptr_t second = SetTimer(nullptr, 77, 100, CountingTimerProc);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  testhooks::SetClock(1100);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) << "a window filter leaves them out";
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, nullptr);
  DispatchMessageA(&msg);
  EXPECT_EQ(procTimerIds.size(), 1u);
  EXPECT_TRUE(KillTimer(nullptr, first));
  EXPECT_TRUE(KillTimer(nullptr, second));
}

}  // namespace
}  // namespace wintest
