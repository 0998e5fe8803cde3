// Long runs of memory filled and compared: the loops under full-frame fills and the changed-row copy.
#pragma once

#include <cstddef>
#include <cstdint>

namespace memory {

// Stores `pattern` into the `count` 32-bit words from `at`, which is 4-byte aligned.
void FillWords(std::uint8_t* at, std::size_t count, std::uint32_t pattern);

// Whether the `bytes` bytes from `a` and from `b` are the same.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t bytes);

}  // namespace memory
