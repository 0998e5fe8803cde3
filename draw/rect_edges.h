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

// The same for the game's own int arguments, on the path of every one-pixel fill. The far edges are summed in
// 64 bits and kept to their low 32 bits, which costs one add each: a sum past the LONG range comes only from a
// near edge already off the surface or from a far edge past its end, and its low 32 bits then lie before the
// near edge or off the surface too, so the blit refuses the rectangle just as it would the true one.
inline RECT RectOfIntSize(int x, int y, int w, int h) {
  return {x, y, static_cast<LONG>(std::int64_t{x} + w), static_cast<LONG>(std::int64_t{y} + h)};
}
