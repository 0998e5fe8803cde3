// The fixed-seeded 15-bit generator: a linear congruential sequence, never seeded by the framework.
#include "util/random_source.h"

#include <cstdint>

namespace util {
namespace {

// The classic portable 32-bit generator: its state starts at 1 and bits 16 to 30 of each new state are the value.
constexpr std::uint32_t kStartState = 1;
constexpr std::uint32_t kMultiplier = 1103515245;
constexpr std::uint32_t kIncrement = 12345;

std::uint32_t gState = kStartState;

}  // namespace

int NextRandom15() {
  gState = gState * kMultiplier + kIncrement;
  return static_cast<int>((gState >> 16) & 0x7FFF);
}

void ResetRandomSequence() { gState = kStartState; }

}  // namespace util
