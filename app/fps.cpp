// The frame-rate counter over the multimedia timer.
#include "app/fps.h"

#include "app/fps_internal.h"
#include "platform/kernel/clock.h"

std::int32_t FpsCallCount = 0;
std::uint32_t FpsPreviousTime = 0;
std::uint32_t FpsLatestTime = 0;
std::int32_t FpsRate = 0;

std::int32_t GetFps() {
  if (++FpsCallCount == 10) {
    FpsPreviousTime = FpsLatestTime;
    FpsLatestTime = timeGetTime();
    // Unsigned difference, so a wrap of the timer between the stamps does no harm.
    const std::uint32_t span = FpsLatestTime - FpsPreviousTime;
    FpsRate = span == 0 ? 0 : static_cast<std::int32_t>(10.0 / (span / 1000.0));
    FpsCallCount = 0;
  }
  return FpsRate;
}
