// Lines walked with integer Bresenham steps, each pixel a 1 x 1 colour fill.
#include "draw/lines.h"

#include <cstdlib>

#include "app/colors.h"
#include "draw/rectangles.h"

namespace {

// ColorWhite is read at every pixel, so a line drawn after the colours change takes the new white.
void Plot(int x, int y) { FillRectangle(x, y, 1, 1, ColorWhite); }

}  // namespace

void DrawLine(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const int sx = x2 < x1 ? -1 : 1;
  const int sy = y2 < y1 ? -1 : 1;
  const bool alongX = dy <= dx;
  const int major = alongX ? dx : dy;
  const int minor = alongX ? dy : dx;
  int x = x1;
  int y = y1;
  Plot(x, y);
  int d = 2 * minor - major;
  for (int i = 0; i < major; ++i) {
    // The major axis moves every step, the minor one only when the error term is strictly positive.
    const bool minorStep = d > 0;
    d += minorStep ? 2 * (minor - major) : 2 * minor;
    if (alongX || minorStep) x += sx;
    if (!alongX || minorStep) y += sy;
    Plot(x, y);
  }
}
