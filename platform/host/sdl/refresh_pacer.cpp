// The refresh pacer: absolute deadlines on CLOCK_MONOTONIC, so sleep overshoot never adds up.
#include "platform/host/sdl/refresh_pacer.h"

#include <cerrno>
#include <ctime>

namespace host {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * kNsPerSecond + now.tv_nsec;
}

void SleepUntil(std::int64_t deadlineNs) {
  const timespec deadline{.tv_sec = static_cast<time_t>(deadlineNs / kNsPerSecond),
                          .tv_nsec = static_cast<long>(deadlineNs % kNsPerSecond)};
  // A signal (the close request) wakes the sleep early; the deadline stays, so it is simply slept on.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace

void RefreshPacer::SetRate(int hertz) {
  periodNs_ = hertz > 0 ? kNsPerSecond / hertz : 0;
  deadlineNs_ = 0;
}

void RefreshPacer::WaitForRefresh() {
  if (periodNs_ == 0) return;
  const std::int64_t now = MonotonicNs();
  if (deadlineNs_ == 0 || now - deadlineNs_ > periodNs_) {
    deadlineNs_ = now;
    return;
  }
  deadlineNs_ += periodNs_;
  SleepUntil(deadlineNs_);
}

}  // namespace host
