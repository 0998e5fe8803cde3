// Integer distance approximation, movement toward a target, and the two random-number helpers.
#include "util/numeric.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "util/random_source.h"

namespace {

constexpr double kRandomMax = 32767.0;

// Truncates toward zero like a cast, but holds values beyond the int range at its ends instead of overflowing.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

int FastDistance(int dx, int dy) {
  // In 64 bits, so that |INT_MIN| and the sum of two large sides do not overflow; a result past INT_MAX is held.
  const std::int64_t a = std::llabs(dx);
  const std::int64_t b = std::llabs(dy);
  const std::int64_t m = a < b ? a : b;
  const std::int64_t d = a + b - (m >> 1) - (m >> 2) + (m >> 4);
  return d > INT_MAX ? INT_MAX : static_cast<int>(d);
}

void MoveToward(int& x, int& y, int targetX, int targetY, int distance) {
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  const float ddx = static_cast<float>(static_cast<double>(targetX) - fx);
  const float ddy = static_cast<float>(static_cast<double>(targetY) - fy);
  const int d = FastDistance(TruncateToInt(ddx), TruncateToInt(ddy));
  // On the target there is no direction to move in; the point stays where it is.
  if (d == 0) return;
  const float fd = static_cast<float>(d);
  const float sx = static_cast<float>((static_cast<double>(ddx) / fd) * distance);
  const float sy = static_cast<float>((static_cast<double>(ddy) / fd) * distance);
  x = TruncateToInt(static_cast<double>(fx) + sx);
  y = TruncateToInt(static_cast<double>(fy) + sy);
}

int RandomRange(int lo, int hi) {
  const int r = util::NextRandom15();
  if (hi <= lo) return lo;
  // The width is taken in 64 bits: hi - lo overflows an int for ranges wider than INT_MAX.
  const std::int64_t width = static_cast<std::int64_t>(hi) - lo;
  return static_cast<int>(lo + r % width);
}

double RandomRangeF(double lo, double hi) {
  const double range = hi - lo;
  const int r = util::NextRandom15();
  return (r * range) / kRandomMax + lo;
}
