// The desktop C library's rand() sequence, word for word.
#include "util/desktop_rand.h"

namespace util {

void DesktopRand::Seed(unsigned seed) {
  std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
  words_[0] = static_cast<std::uint32_t>(word);
  // word * 16807 mod (2^31 - 1), by Schrage's method so that nothing overflows, as the library computes it.
  for (int i = 1; i < kWords; ++i) {
    const std::int32_t high = word / 127773;
    const std::int32_t low = word % 127773;
    word = 16807 * low - 2836 * high;
    if (word < 0) word += 2147483647;
    words_[i] = static_cast<std::uint32_t>(word);
  }
  front_ = kTapDistance;
  rear_ = 0;
  for (int i = 0; i < 10 * kWords; ++i) Next();
}

int DesktopRand::Next() {
  words_[front_] += words_[rear_];
  const int value = static_cast<int>(words_[front_] >> 1);
  front_ = (front_ + 1) % kWords;
  rear_ = (rear_ + 1) % kWords;
  return value;
}

}  // namespace util
