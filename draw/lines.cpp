// Lines walked with integer Bresenham steps, each pixel a 1 x 1 colour fill, the walk cut to the screen.
#include "draw/lines.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/app_state.h"
#include "app/colors.h"
#include "draw/rectangles.h"

namespace {

// Products of a step count and an axis length need up to 65 bits.
__extension__ using Wide = __int128;

// ColorWhite is read at every pixel, so a line drawn after the colours change takes the new white.
void Plot(std::int64_t x, std::int64_t y) { FillRectangle(static_cast<int>(x), static_cast<int>(y), 1, 1, ColorWhite); }

// One line's walk: `major` steps along one axis, each moving the other axis by at most one.
struct Walk {
  std::int64_t major;
  std::int64_t minor;

  // The minor steps taken in the first i steps: the error term of step k is 2*minor*(k+1) - major -
  // 2*major*(steps before k), positive exactly while that count stays below (2*minor*(k+1) + major) / (2*major).
  std::int64_t MinorSteps(std::int64_t i) const {
    return static_cast<std::int64_t>((Wide{2} * minor * i + major - 1) / (Wide{2} * major));
  }

  // The error term before step i, as the step-by-step walk holds it there.
  std::int64_t ErrorBefore(std::int64_t i) const {
    return static_cast<std::int64_t>(Wide{2} * minor * (i + 1) - major - Wide{2} * major * MinorSteps(i));
  }

  // The first step in [0, major] after which at least `count` minor steps are taken; major + 1 when none is.
  std::int64_t FirstWithMinorSteps(std::int64_t count) const {
    std::int64_t low = 0;
    std::int64_t high = major + 1;
    while (low < high) {
      const std::int64_t mid = low + (high - low) / 2;
      if (MinorSteps(mid) >= count)
        high = mid;
      else
        low = mid + 1;
    }
    return low;
  }
};

// The steps [first, last] whose coordinate start + sign * f(step) lies in [0, size), for a non-decreasing f;
// `stepsFor(count)` is the first step with f(step) >= count.
struct StepRange {
  std::int64_t first;
  std::int64_t last;
};

template <typename StepsFor>
StepRange OnAxis(std::int64_t start, int sign, int size, StepsFor stepsFor) {
  // f(step) must lie in [low, high].
  const std::int64_t low = sign > 0 ? -start : start - size + 1;
  const std::int64_t high = sign > 0 ? size - 1 - start : start;
  return {.first = stepsFor(low), .last = stepsFor(high + 1) - 1};
}

}  // namespace

void DrawLine(int x1, int y1, int x2, int y2) {
  const std::int64_t dx = std::llabs(static_cast<std::int64_t>(x2) - x1);
  const std::int64_t dy = std::llabs(static_cast<std::int64_t>(y2) - y1);
  const int sx = x2 < x1 ? -1 : 1;
  const int sy = y2 < y1 ? -1 : 1;
  const bool alongX = dy <= dx;
  const Walk walk = {.major = alongX ? dx : dy, .minor = alongX ? dy : dx};
  // Only the steps whose pixel lies on the screen are walked: both coordinates move monotonically, so they are
  // one run of steps, found by the closed form of the walk rather than by stepping through the refused ones.
  const auto majorSteps = [&](std::int64_t count) { return std::clamp<std::int64_t>(count, 0, walk.major + 1); };
  const auto minorSteps = [&](std::int64_t count) {
    return count <= 0 ? 0 : walk.major == 0 ? 1 : walk.FirstWithMinorSteps(count);
  };
  const StepRange onMajor = OnAxis(alongX ? x1 : y1, alongX ? sx : sy, alongX ? ScreenWidth : ScreenHeight, majorSteps);
  const StepRange onMinor = OnAxis(alongX ? y1 : x1, alongX ? sy : sx, alongX ? ScreenHeight : ScreenWidth, minorSteps);
  const std::int64_t first = std::max(onMajor.first, onMinor.first);
  const std::int64_t last = std::min(onMajor.last, onMinor.last);
  if (first > last) return;
  const std::int64_t minorAt = walk.major == 0 ? 0 : walk.MinorSteps(first);
  std::int64_t x = x1 + sx * (alongX ? first : minorAt);
  std::int64_t y = y1 + sy * (alongX ? minorAt : first);
  Plot(x, y);
  std::int64_t d = walk.major == 0 ? 0 : walk.ErrorBefore(first);
  for (std::int64_t i = first; i < last; ++i) {
    // The major axis moves every step, the minor one only when the error term is strictly positive.
    const bool minorStep = d > 0;
    d += minorStep ? 2 * (walk.minor - walk.major) : 2 * walk.minor;
    if (alongX || minorStep) x += sx;
    if (!alongX || minorStep) y += sy;
    Plot(x, y);
  }
}
