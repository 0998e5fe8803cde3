// The 15-bit generator: the top 15 bits of the C library's rand(), so a game's srand reaches it.
#include "util/random_source.h"

#include <bit>
#include <cstdlib>

namespace util {
namespace {

// RAND_MAX is 2^n - 1 for every C library in use; the high bits are the better mixed ones in most of them.
constexpr int kRandBits = std::bit_width(static_cast<unsigned>(RAND_MAX));
static_assert(kRandBits >= 15, "rand() must give at least 15 bits");
constexpr int kDropBits = kRandBits - 15;

// The C library's start state, the one an unseeded rand() and srand(1) both give.
constexpr unsigned kStartSeed = 1;

}  // namespace

int NextRandom15() { return std::rand() >> kDropBits; }

void ResetRandomSequence() { std::srand(kStartSeed); }

}  // namespace util
