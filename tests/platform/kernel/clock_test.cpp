// timeGetTime: the host's milliseconds cut to 32 bits.
#include "platform/kernel/clock.h"

#include <gtest/gtest.h>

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

TEST_F(ClockTest, RealClockDoesNotRunBackwards) {
  testhooks::UseRealClock();
  const DWORD first = timeGetTime();
  const DWORD second = timeGetTime();
  EXPECT_LE(first, second);
}

}  // namespace
