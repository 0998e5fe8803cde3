// The host's clock: the monotonic reading, the time a test fixes, and the frame clock that steps once a present.
#pragma once

#include <cstdint>
#include <optional>

namespace host {

// The frame clock reads this much at the start, as after days of uptime, and advances one step a present.
constexpr std::uint64_t kFrameClockStart = 1'000'000'000;

class Clock {
 public:
  // What NowMs answers: the fixed time when a test has set one, else the frame clock when it runs, else the
  // monotonic clock.
  std::uint64_t NowMs() const;

  // Stops the clock at `ms` until Unfix.
  void Fix(std::uint64_t ms) { fixed_ = ms; }
  void Unfix() { fixed_.reset(); }

  // A step of 0 leaves the real clock in charge; any other starts the frame clock at kFrameClockStart.
  void UseFrameClock(int stepMs);
  // One present has been shown: the frame clock moves on a step.
  void AdvanceFrameClock() { frameTime_ += frameStep_; }

 private:
  std::optional<std::uint64_t> fixed_;
  std::uint64_t frameStep_ = 0;
  std::uint64_t frameTime_ = 0;
};

// The process's one clock, which host::NowMs reads.
Clock& TheClock();

}  // namespace host
