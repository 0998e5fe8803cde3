// The mix of a sound output that no one hears, pulled at the real rate so sounds start, advance and end on time.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/host/host_parts.h"

namespace host {

class RealTimePull {
 public:
  // Counts from now, at `rate` frames a second.
  RealTimePull(AudioSource& source, int rate) : source_(source), rate_(rate) {}

  // Mixes and drops every frame due by now; frames due while nothing plays are skipped, not owed.
  void CatchUp();

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr int kChunkFrames = 512;

  AudioSource& source_;
  const int rate_;
  const Clock::time_point start_ = Clock::now();
  std::uint64_t pulled_ = 0;
  std::int16_t chunk_[2 * kChunkFrames] = {};
};

}  // namespace host
