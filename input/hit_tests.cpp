// The mouse hit tests over the points the window procedure records.
#include "input/hit_tests.h"

#include "app/app_state.h"

namespace {

// The far edges are summed in 64 bits, so a rectangle reaching past the int range does not overflow.
bool Contains(int px, int py, int x, int y, int w, int h) {
  return px >= x && py >= y && px <= static_cast<long long>(x) + w && py <= static_cast<long long>(y) + h;
}

// A hit consumes the point, so one click is claimed by at most one control.
bool Claim(ClickPoint& point, int x, int y, int w, int h) {
  if (!Contains(point.x, point.y, x, y, w, h)) return false;
  point = {.x = -1, .y = -1};
  return true;
}

}  // namespace

bool LeftPressedIn(int x, int y, int w, int h) { return Claim(LeftPress, x, y, w, h); }

bool LeftReleasedIn(int x, int y, int w, int h) { return Claim(LeftRelease, x, y, w, h); }

bool RightPressedIn(int x, int y, int w, int h) { return Claim(RightPress, x, y, w, h); }

bool RightReleasedIn(int x, int y, int w, int h) { return Claim(RightRelease, x, y, w, h); }

bool MouseIn(int x, int y, int w, int h) { return Contains(MouseX, MouseY, x, y, w, h); }
