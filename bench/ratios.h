// Targets stated as ratios between two benchmarks of the same run.
#pragma once

#include <string>

namespace bench {

enum class Bound { AtMost, AtLeast };

// Registers a target: time(ours) / time(peer) must be at most (or at least) `limit`.
// Names are the benchmarks' full names as Google Benchmark prints them. Returns a value for static registration.
int AddRatio(std::string label, std::string ours, std::string peer, Bound bound, double limit);

}  // namespace bench
