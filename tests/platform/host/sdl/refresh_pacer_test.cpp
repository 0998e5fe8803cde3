// The refresh pacer against the monotonic clock: only lower bounds on the waits, and upper bounds a whole
// period wide, so that a loaded machine does not fail it.
#include "platform/host/sdl/refresh_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(RefreshPacer, AtRateZeroEveryWaitReturnsAtOnce) {
  host::RefreshPacer pacer;
  pacer.SetRate(5);
  pacer.WaitForRefresh();
  pacer.SetRate(0);
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 3; ++i) pacer.WaitForRefresh();
  // Paced at 5 Hz the last two would have slept 200 ms each.
  EXPECT_LT(Clock::now() - start, milliseconds(200));
}

// The first wait starts the rhythm; the k-th after it ends no sooner than k periods later, however the
// waits fall.
TEST(RefreshPacer, WaitsKeepOnePeriodApart) {
  constexpr milliseconds kPeriod(20);
  host::RefreshPacer pacer;
  pacer.SetRate(50);
  const Clock::time_point start = Clock::now();
  pacer.WaitForRefresh();
  for (int k = 1; k <= 10; ++k) {
    pacer.WaitForRefresh();
    EXPECT_GE(Clock::now() - start, k * kPeriod) << "wait " << k;
  }
}

// After a whole period was missed the wait does not sleep, and the rhythm starts anew from it: the next wait
// ends a full period after it, where the old rhythm's deadlines would all have passed already.
TEST(RefreshPacer, AWaitAfterAMissedPeriodReturnsAtOnceAndRestartsTheRhythm) {
  constexpr milliseconds kPeriod(200);
  host::RefreshPacer pacer;
  pacer.SetRate(5);
  pacer.WaitForRefresh();
  std::this_thread::sleep_for(milliseconds(500));
  const Clock::time_point late = Clock::now();
  pacer.WaitForRefresh();
  EXPECT_LT(Clock::now() - late, kPeriod);
  pacer.WaitForRefresh();
  EXPECT_GE(Clock::now() - late, kPeriod);
}

}  // namespace
