// The frame-rate counter under a set clock.
#include "app/fps.h"

#include <gtest/gtest.h>

#include "app/fps_internal.h"
#include "platform/testing/hooks.h"

namespace {

// Ten calls with the clock at `ms` on the tenth; returns what the tenth gives.
std::int32_t TenFramesEndingAt(std::uint64_t ms) {
  for (int i = 0; i < 9; ++i) GetFps();
  testhooks::SetClock(ms);
  return GetFps();
}

TEST(FpsTest, MeasuresEveryTenCalls) {
  testhooks::ResetPlatform();
  FpsCallCount = 0;
  FpsPreviousTime = FpsLatestTime = 0;
  FpsRate = 0;
  testhooks::SetClock(0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(GetFps(), 0) << "call " << i + 1;
  testhooks::SetClock(20000);
  EXPECT_EQ(GetFps(), 0) << "the first measurement spans the timer's whole running time";
  const struct {
    std::uint64_t at;
    std::int32_t rate;
  } cases[] = {{20125, 80}, {21125, 10}, {21125, 0}, {21126, 10000}, {21143, 588}};
  for (const auto& c : cases) EXPECT_EQ(TenFramesEndingAt(c.at), c.rate) << "at " << c.at;
  // The timer wraps at 2^32: a span across the wrap is still 125 ms.
  TenFramesEndingAt((1ull << 32) - 25);
  EXPECT_EQ(TenFramesEndingAt((1ull << 32) + 100), 80);
  testhooks::UseRealClock();
}

}  // namespace
