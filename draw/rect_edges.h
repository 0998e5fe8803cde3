// RECTs from a corner and a size, their far edges summed in 64 bits so that extreme arguments cannot overflow.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/win32/win32_types.h"

// A 64-bit coordinate held to the LONG range. A coordinate past that range lies far off every surface, and so
// does the held one: the blit refuses the rectangle just as it would the true one.
inline LONG HeldToLong(std::int64_t value) {
  return static_cast<LONG>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The rectangle of w x h pixels whose top-left corner is (x, y).
inline RECT RectOfSize(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  return {HeldToLong(x), HeldToLong(y), HeldToLong(x + w), HeldToLong(y + h)};
}
