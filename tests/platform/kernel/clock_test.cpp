// timeGetTime: the monotonic clock's milliseconds since its start, cut to 32 bits.
#include "platform/kernel/clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>

#include "platform/testing/hooks.h"

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { testhooks::UseRealClock(); }
};

struct ClockCase {
  std::uint64_t hostMs;
  DWORD expected;
};

TEST_F(ClockTest, WrapsAtTwoToTheThirtySecond) {
  const ClockCase cases[] = {
      {.hostMs = 0, .expected = 0},
      {.hostMs = 16, .expected = 16},
      {.hostMs = 0xFFFFFFFFull, .expected = 0xFFFFFFFF},
      {.hostMs = 0x100000000ull, .expected = 0},
      {.hostMs = 0x100000005ull, .expected = 5},
      {.hostMs = 0x3000000007ull, .expected = 7},
  };
  for (const ClockCase& c : cases) {
    testhooks::SetClock(c.hostMs);
    EXPECT_EQ(timeGetTime(), c.expected) << c.hostMs;
  }
}

TEST_F(ClockTest, DifferencesSurviveTheWrap) {
  testhooks::SetClock(0xFFFFFFFFull - 4);
  const DWORD before = timeGetTime();
  testhooks::SetClock(0x100000000ull + 5);
  EXPECT_EQ(timeGetTime() - before, 10u);
}

TEST_F(ClockTest, RealClockCountsFromTheMonotonicClocksStart) {
  testhooks::UseRealClock();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto monotonicMs =
      static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
  const DWORD first = timeGetTime();
  const DWORD second = timeGetTime();
  // Differences, so a machine up for longer than the counter's 49.7 days passes too.
  EXPECT_LT(first - static_cast<DWORD>(monotonicMs), 1000u) << "the counter starts with the machine, not the process";
  EXPECT_LT(second - first, 1000u) << "and does not run backwards";
}

}  // namespace
