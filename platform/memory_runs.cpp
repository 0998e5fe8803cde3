// Fills and compares through the C library, whose wide fill and compare use the machine's widest vectors.
#include "platform/memory_runs.h"

#include <cstring>
#include <cwchar>

namespace memory {

static_assert(sizeof(wchar_t) == 4, "wide fills store 32-bit patterns through wmemset");

void FillWords(std::uint8_t* at, std::size_t count, std::uint32_t pattern) {
  std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(pattern), count);
}

bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t bytes) {
  return std::memcmp(a, b, bytes) == 0;
}

}  // namespace memory
