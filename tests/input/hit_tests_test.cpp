// The mouse hit tests: containment with inclusive edges, consuming a claimed point, and clicks from the shell.
#include "input/hit_tests.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/app_state.h"
#include "app/shell.h"
#include "app/shell_internal.h"

namespace {

enum class Check { LeftPressed, LeftReleased, RightPressed, RightReleased, Mouse };

struct Rect {
  int x, y, w, h;
};

constexpr ClickPoint kCleared = {.x = -1, .y = -1};

void ClearPoints() {
  LeftPress = LeftRelease = RightPress = RightRelease = kCleared;
  MouseX = MouseY = 0;
  LeftDown = RightDown = false;
}

// The point the test reads, so a case can set it and check what the test left in it.
ClickPoint& PointOf(Check check) {
  static ClickPoint mouse;
  switch (check) {
    case Check::LeftPressed:
      return LeftPress;
    case Check::LeftReleased:
      return LeftRelease;
    case Check::RightPressed:
      return RightPress;
    case Check::RightReleased:
      return RightRelease;
    case Check::Mouse:
      break;
  }
  return mouse;
}

bool RunCheck(Check check, const Rect& r) {
  switch (check) {
    case Check::LeftPressed:
      return LeftPressedIn(r.x, r.y, r.w, r.h);
    case Check::LeftReleased:
      return LeftReleasedIn(r.x, r.y, r.w, r.h);
    case Check::RightPressed:
      return RightPressedIn(r.x, r.y, r.w, r.h);
    case Check::RightReleased:
      return RightReleasedIn(r.x, r.y, r.w, r.h);
    case Check::Mouse:
      return MouseIn(r.x, r.y, r.w, r.h);
  }
  return false;
}

class HitTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearPoints(); }
  void TearDown() override { ClearPoints(); }
};

TEST_F(HitTest, ContainmentAndConsumption) {
  const struct {
    const char* what;
    Check check;
    ClickPoint point;
    Rect rect;
    bool hit;
  } cases[] = {
      {"bottom right corner belongs to the rectangle", Check::LeftPressed, {30, 30}, {10, 10, 20, 20}, true},
      {"top left corner", Check::LeftPressed, {10, 10}, {10, 10, 20, 20}, true},
      {"one column past the right edge", Check::LeftPressed, {31, 30}, {10, 10, 20, 20}, false},
      {"one row past the bottom edge", Check::LeftPressed, {30, 31}, {10, 10, 20, 20}, false},
      {"one column left of it", Check::LeftPressed, {9, 15}, {10, 10, 20, 20}, false},
      {"one row above it", Check::LeftPressed, {15, 9}, {10, 10, 20, 20}, false},
      {"zero width covers one column", Check::LeftPressed, {10, 15}, {10, 10, 0, 20}, true},
      {"zero width, the next column", Check::LeftPressed, {11, 15}, {10, 10, 0, 20}, false},
      {"zero height covers one row", Check::RightPressed, {15, 10}, {10, 10, 20, 0}, true},
      {"negative width never hits", Check::LeftPressed, {10, 10}, {10, 10, -1, 5}, false},
      {"negative height never hits", Check::LeftPressed, {10, 10}, {10, 10, 5, -1}, false},
      {"the cleared point is an ordinary point", Check::LeftPressed, kCleared, {-5, -5, 10, 10}, true},
      {"the cleared point misses a screen control", Check::LeftPressed, kCleared, {0, 0, 100, 100}, false},
      {"left release", Check::LeftReleased, {50, 60}, {40, 50, 10, 10}, true},
      {"left release missed", Check::LeftReleased, {50, 61}, {40, 50, 10, 10}, false},
      {"right press", Check::RightPressed, {0, 0}, {0, 0, 1, 1}, true},
      {"right release", Check::RightReleased, {799, 599}, {700, 500, 99, 99}, true},
      {"right release missed", Check::RightReleased, {800, 599}, {700, 500, 99, 99}, false},
      {"pointer over", Check::Mouse, {100, 200}, {90, 190, 10, 10}, true},
      {"pointer beside", Check::Mouse, {101, 200}, {90, 190, 10, 10}, false},
      {"a rectangle reaching past the int range", Check::LeftPressed, {INT_MAX, 5}, {INT_MAX - 5, 0, 100, 10}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPoints();
    PointOf(c.check) = c.point;
    if (c.check == Check::Mouse) {
      MouseX = c.point.x;
      MouseY = c.point.y;
    }
    EXPECT_EQ(RunCheck(c.check, c.rect), c.hit);
    if (c.check == Check::Mouse) {
      EXPECT_EQ(RunCheck(c.check, c.rect), c.hit) << "the pointer is not consumed";
      EXPECT_EQ(MouseX, c.point.x);
      EXPECT_EQ(MouseY, c.point.y);
      continue;
    }
    const ClickPoint expected = c.hit ? kCleared : c.point;
    EXPECT_EQ(PointOf(c.check).x, expected.x);
    EXPECT_EQ(PointOf(c.check).y, expected.y);
  }
}

TEST_F(HitTest, OverlappingControlsTheFirstToTestClaimsTheClick) {
  LeftPress = {.x = 15, .y = 15};
  EXPECT_TRUE(LeftPressedIn(10, 10, 10, 10));
  EXPECT_FALSE(LeftPressedIn(12, 12, 10, 10));
}

TEST_F(HitTest, PressAndReleaseOfEachButtonAreClaimedSeparately) {
  LeftPress = LeftRelease = RightPress = RightRelease = {.x = 15, .y = 15};
  EXPECT_TRUE(LeftPressedIn(10, 10, 10, 10));
  EXPECT_FALSE(LeftPressedIn(10, 10, 10, 10));
  EXPECT_TRUE(LeftReleasedIn(10, 10, 10, 10));
  EXPECT_TRUE(RightPressedIn(10, 10, 10, 10));
  EXPECT_TRUE(RightReleasedIn(10, 10, 10, 10));
  EXPECT_FALSE(RightReleasedIn(10, 10, 10, 10));
}

TEST_F(HitTest, AnUnclaimedPressStaysUntilANewOneReplacesIt) {
  WindowProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(40, 50));
  WindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
  EXPECT_FALSE(LeftPressedIn(0, 0, 10, 10));
  EXPECT_FALSE(LeftPressedIn(0, 0, 10, 10));
  EXPECT_TRUE(LeftPressedIn(35, 45, 10, 10));
  WindowProc(nullptr, WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(LeftReleasedIn(35, 45, 10, 10));
}

TEST_F(HitTest, DoubleClicksAreClaimedLikePresses) {
  WindowProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(40, 50));
  WindowProc(nullptr, WM_LBUTTONDBLCLK, 0, 0);
  WindowProc(nullptr, WM_RBUTTONDBLCLK, 0, 0);
  EXPECT_TRUE(LeftPressedIn(35, 45, 10, 10));
  EXPECT_TRUE(RightPressedIn(40, 50, 0, 0));
  LeftDoubleClick = RightDoubleClick = false;
}

}  // namespace
