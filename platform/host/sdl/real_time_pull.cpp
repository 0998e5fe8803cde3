// The unheard mix pulled at the real rate.
#include "platform/host/sdl/real_time_pull.h"

#include <algorithm>

namespace host {

void RealTimePull::CatchUp() {
  const auto elapsedUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
  const std::uint64_t due = static_cast<std::uint64_t>(elapsedUs) * static_cast<std::uint64_t>(rate_) / 1000000;
  while (pulled_ < due && !source_.Idle()) {
    const int frames = static_cast<int>(std::min<std::uint64_t>(kChunkFrames, due - pulled_));
    source_.Mix(chunk_, frames);
    pulled_ += static_cast<std::uint64_t>(frames);
  }
  // Frames due while the source is idle are written off: after 2 idle seconds at 22050 frames a
  // second, pulled_ moves on by 44100, so the next sound is not rushed through to make them up.
  pulled_ = std::max(pulled_, due);
}

}  // namespace host
