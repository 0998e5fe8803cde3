// Fills and compares in a browser, 128 bits at a time: the browser's C library fills a word and compares a byte
// per step, which made them most of a frame's time.
#include <wasm_simd128.h>

#include <cstring>

#include "platform/memory_runs.h"

namespace memory {
namespace {

constexpr std::size_t kVector = 16;
// Four vectors a step, so that one branch serves 64 bytes.
constexpr std::size_t kStep = 4 * kVector;

v128_t Differences(const std::uint8_t* a, const std::uint8_t* b) {
  return wasm_v128_xor(wasm_v128_load(a), wasm_v128_load(b));
}

}  // namespace

void FillWords(std::uint8_t* at, std::size_t count, std::uint32_t pattern) {
  const v128_t words = wasm_i32x4_splat(static_cast<std::int32_t>(pattern));
  const std::size_t bytes = 4 * count;
  std::size_t i = 0;
  for (; i + kVector <= bytes; i += kVector) wasm_v128_store(at + i, words);
  for (; i < bytes; i += 4) std::memcpy(at + i, &pattern, sizeof pattern);
}

bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t bytes) {
  std::size_t i = 0;
  for (; i + kStep <= bytes; i += kStep) {
    const v128_t low = wasm_v128_or(Differences(a + i, b + i), Differences(a + i + kVector, b + i + kVector));
    const v128_t high = wasm_v128_or(Differences(a + i + 2 * kVector, b + i + 2 * kVector),
                                     Differences(a + i + 3 * kVector, b + i + 3 * kVector));
    if (wasm_v128_any_true(wasm_v128_or(low, high))) return false;
  }
  for (; i < bytes; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace memory
