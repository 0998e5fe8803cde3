// The browser build's rand() and srand(): the desktop's sequence, so a game draws the same numbers, and a replay
// recorded on the desktop plays the same game in a page.
#include <cstdlib>

#include "util/desktop_rand.h"

namespace {

util::DesktopRand& Sequence() {
  static util::DesktopRand sequence = [] {
    util::DesktopRand start;
    start.Seed(1);
    return start;
  }();
  return sequence;
}

}  // namespace

extern "C" {

void srand(unsigned seed) { Sequence().Seed(seed); }

int rand() { return Sequence().Next(); }

}
