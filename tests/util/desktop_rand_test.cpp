// The desktop's rand() sequence, as the browser build draws it, against the C library's own.
#include "util/desktop_rand.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

TEST(DesktopRand, DrawsTheCLibrarysSequenceForEverySeed) {
  for (const unsigned seed : {1u, 0u, 2u, 12345u, 0x7FFFFFFFu, 0x80000000u, UINT_MAX}) {
    util::DesktopRand ours;
    ours.Seed(seed);
    std::srand(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Next(), std::rand()) << "seed " << seed << ", value " << i;
  }
  std::srand(1);
}

}  // namespace
