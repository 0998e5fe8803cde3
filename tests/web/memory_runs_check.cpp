// The browser build's fills and compares against plain loops, run under Node.js: every length up to a few
// vector steps, a difference at every place, at every alignment, and nothing written past a fill.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/memory_runs.h"

namespace {

constexpr std::size_t kLongest = 300;
constexpr std::uint32_t kPattern = 0x12345678;
constexpr std::uint8_t kGuard = 0xA5;

int failures = 0;

void Fail(const char* what, std::size_t length, std::size_t place, std::size_t offset) {
  if (++failures <= 10) std::printf("%s: length %zu, place %zu, offset %zu\n", what, length, place, offset);
}

void CheckCompares(std::size_t offset) {
  std::vector<std::uint8_t> a(kLongest + 16, 7);
  std::vector<std::uint8_t> b(kLongest + 16, 7);
  for (std::size_t length = 0; length <= kLongest; ++length) {
    if (!memory::SameBytes(a.data() + offset, b.data() + offset, length)) Fail("same bytes differ", length, 0, offset);
    for (std::size_t place = 0; place < length; ++place) {
      b[offset + place] = 8;
      if (memory::SameBytes(a.data() + offset, b.data() + offset, length))
        Fail("a difference missed", length, place, offset);
      b[offset + place] = 7;
    }
    // A difference just past the length is not looked at.
    b[offset + length] = 8;
    if (!memory::SameBytes(a.data() + offset, b.data() + offset, length))
      Fail("read past the length", length, 0, offset);
    b[offset + length] = 7;
  }
}

void CheckFills(std::size_t offset) {
  for (std::size_t count = 0; count <= kLongest / 4; ++count) {
    std::vector<std::uint8_t> words(kLongest + 16, kGuard);
    memory::FillWords(words.data() + offset, count, kPattern);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const bool inside = i >= offset && i < offset + 4 * count;
      std::uint32_t word = 0;
      if (inside) std::memcpy(&word, words.data() + offset + (i - offset) / 4 * 4, 4);
      if (inside ? word != kPattern : words[i] != kGuard)
        Fail(inside ? "a word not filled" : "a byte written past the fill", count, i, offset);
    }
  }
}

}  // namespace

int main() {
  for (const std::size_t offset : {0, 4, 8, 12}) CheckFills(offset);
  for (std::size_t offset = 0; offset < 16; ++offset) CheckCompares(offset);
  std::printf(failures == 0 ? "fills and compares agree with plain loops\n" : "%d failures\n", failures);
  return failures == 0 ? 0 : 1;
}
