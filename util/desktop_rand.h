// Inside util: the sequence the desktop's C library gives rand(), made the same way everywhere.
#pragma once

#include <cstdint>

namespace util {

// The desktop C library's additive generator (31 words, taps 3 apart, seeded by a Lehmer sequence), so a build
// whose C library draws other numbers (the browser's) gives a game the same ones as the desktop.
class DesktopRand {
 public:
  // As srand: seed 0 acts as 1; the first 310 values are dropped, as the library does.
  void Seed(unsigned seed);
  // As rand: the next value, 0 to 2^31 - 1.
  int Next();

 private:
  static constexpr int kWords = 31;
  static constexpr int kTapDistance = 3;
  std::uint32_t words_[kWords] = {};
  int front_ = kTapDistance;
  int rear_ = 0;
};

}  // namespace util
