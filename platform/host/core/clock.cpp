// The host's clock, and the NowMs the platform families read it through.
#include "platform/host/core/clock.h"

#include <time.h>

#include "platform/host/host.h"

namespace host {

// The monotonic clock's own count, which on Linux starts at boot, so a game sees the long-running counter
// it expects rather than one that starts near zero with the process.
std::uint64_t Clock::NowMs() const {
  if (fixed_) return *fixed_;
  if (frameStep_ != 0) return frameTime_;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

void Clock::UseFrameClock(int stepMs) {
  frameStep_ = static_cast<std::uint64_t>(stepMs);
  frameTime_ = kFrameClockStart;
}

Clock& TheClock() {
  static Clock clock;
  return clock;
}

std::uint64_t NowMs() { return TheClock().NowMs(); }

}  // namespace host
