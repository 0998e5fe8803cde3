// The distance approximation, movement toward a target and the fixed random sequence.
#include "util/numeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "util/random_source.h"

namespace {

struct DistanceCase {
  int dx, dy, expected;
};

TEST(FastDistance, MatchesTheApproximation) {
  const DistanceCase cases[] = {
      {.dx = 0, .dy = 0, .expected = 0},       {.dx = 5, .dy = 0, .expected = 5},
      {.dx = -5, .dy = 0, .expected = 5},      {.dx = 0, .dy = 5, .expected = 5},
      {.dx = 1, .dy = 1, .expected = 2},       {.dx = 3, .dy = 4, .expected = 6},
      {.dx = 4, .dy = 3, .expected = 6},       {.dx = -3, .dy = -4, .expected = 6},
      {.dx = 16, .dy = 16, .expected = 21},    {.dx = 100, .dy = 100, .expected = 131},
      {.dx = 600, .dy = 400, .expected = 725}, {.dx = -600, .dy = 400, .expected = 725},
      {.dx = 1000, .dy = 1, .expected = 1001},
  };
  for (const DistanceCase& c : cases)
    EXPECT_EQ(FastDistance(c.dx, c.dy), c.expected) << "(" << c.dx << ", " << c.dy << ")";
}

TEST(FastDistance, ExtremeOffsetsStayPositive) {
  EXPECT_EQ(FastDistance(INT_MIN, 0), INT_MAX);
  EXPECT_EQ(FastDistance(INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(FastDistance(0, INT_MAX), INT_MAX);
}

struct MoveCase {
  int x, y, targetX, targetY, distance, expectedX, expectedY;
};

TEST(MoveToward, StepsAlongTheApproximateDirection) {
  const MoveCase cases[] = {
      {.x = 0, .y = 0, .targetX = 100, .targetY = 0, .distance = 10, .expectedX = 10, .expectedY = 0},
      // The approximate distance to (3, 4) is 6, so a step of 6 lands on the target and 12 goes past it.
      {.x = 0, .y = 0, .targetX = 3, .targetY = 4, .distance = 6, .expectedX = 3, .expectedY = 4},
      {.x = 0, .y = 0, .targetX = 3, .targetY = 4, .distance = 5, .expectedX = 2, .expectedY = 3},
      {.x = 0, .y = 0, .targetX = 3, .targetY = 4, .distance = 12, .expectedX = 6, .expectedY = 8},
      {.x = 0, .y = 0, .targetX = -100, .targetY = 0, .distance = 10, .expectedX = -10, .expectedY = 0},
      {.x = 0, .y = 0, .targetX = 100, .targetY = 0, .distance = -10, .expectedX = -10, .expectedY = 0},
      // Truncation toward zero: a step of about 0.77 per axis toward smaller coordinates loses a whole pixel.
      {.x = 10, .y = 10, .targetX = 0, .targetY = 0, .distance = 1, .expectedX = 9, .expectedY = 9},
      {.x = 5, .y = 5, .targetX = 6, .targetY = 5, .distance = 10, .expectedX = 15, .expectedY = 5},
      // The demonstration frame's segments measure 725 and are not clamped at their ends.
      {.x = 100, .y = 100, .targetX = 700, .targetY = 500, .distance = 725, .expectedX = 700, .expectedY = 500},
      {.x = 100, .y = 100, .targetX = 700, .targetY = 500, .distance = 1450, .expectedX = 1300, .expectedY = 900},
  };
  for (const MoveCase& c : cases) {
    int x = c.x;
    int y = c.y;
    MoveToward(x, y, c.targetX, c.targetY, c.distance);
    EXPECT_EQ(x, c.expectedX) << "(" << c.x << ", " << c.y << ") toward (" << c.targetX << ", " << c.targetY << ") by "
                              << c.distance;
    EXPECT_EQ(y, c.expectedY) << "(" << c.x << ", " << c.y << ") toward (" << c.targetX << ", " << c.targetY << ") by "
                              << c.distance;
  }
}

TEST(MoveToward, PointOnItsTargetStaysPut) {
  const MoveCase cases[] = {
      {.x = 0, .y = 0, .targetX = 0, .targetY = 0, .distance = 10, .expectedX = 0, .expectedY = 0},
      {.x = -7, .y = 12, .targetX = -7, .targetY = 12, .distance = -3, .expectedX = -7, .expectedY = 12},
      {.x = 400, .y = 300, .targetX = 400, .targetY = 300, .distance = 0, .expectedX = 400, .expectedY = 300},
  };
  for (const MoveCase& c : cases) {
    int x = c.x;
    int y = c.y;
    MoveToward(x, y, c.targetX, c.targetY, c.distance);
    EXPECT_EQ(x, c.expectedX);
    EXPECT_EQ(y, c.expectedY);
  }
}

TEST(MoveToward, HugeMovesAreHeldAtTheIntRange) {
  int x = 0;
  int y = 0;
  MoveToward(x, y, 1, 0, INT_MAX);
  EXPECT_EQ(x, INT_MAX);
  EXPECT_EQ(y, 0);
  MoveToward(x, y, INT_MIN, 0, INT_MAX);
  EXPECT_EQ(x, INT_MIN);
}

// The first value this process drew, taken before any test could touch the sequence.
const int kFirstValueOfTheRun = util::NextRandom15();

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { util::ResetRandomSequence(); }
};

std::vector<int> DrawRange(int count, int lo, int hi) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(RandomRange(lo, hi));
  return values;
}

TEST_F(RandomTest, SequenceRestartsIdenticallyFromItsStart) {
  const std::vector<int> first = DrawRange(1000, 0, 32768);
  util::ResetRandomSequence();
  EXPECT_EQ(DrawRange(1000, 0, 32768), first);
  // A fixed but not constant sequence.
  EXPECT_NE(first[0], first[1]);
}

TEST_F(RandomTest, EveryRunStartsFromTheSameState) { EXPECT_EQ(util::NextRandom15(), kFirstValueOfTheRun); }

TEST_F(RandomTest, GameSeedReachesTheSequenceAndSeedOneGivesTheUnseededOne) {
  const std::vector<int> unseeded = DrawRange(16, 0, 32768);
  ASSERT_EQ(unseeded[0], kFirstValueOfTheRun);
  std::srand(7);
  EXPECT_NE(DrawRange(16, 0, 32768), unseeded);
  std::srand(1);
  EXPECT_EQ(DrawRange(16, 0, 32768), unseeded);
}

TEST_F(RandomTest, ValuesCoverExactlyFifteenBits) {
  int lowest = INT_MAX;
  int highest = INT_MIN;
  for (int i = 0; i < 200000; ++i) {
    const int r = RandomRange(0, 1 << 20);
    lowest = r < lowest ? r : lowest;
    highest = r > highest ? r : highest;
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 32767);
}

struct RangeCase {
  int lo, hi;
};

TEST_F(RandomTest, RangeResultsStayInTheHalfOpenRange) {
  const RangeCase cases[] = {
      {.lo = 0, .hi = 1},  {.lo = -5, .hi = 5}, {.lo = 10, .hi = 13}, {.lo = INT_MIN, .hi = INT_MAX},
      {.lo = -3, .hi = 0},
  };
  for (const RangeCase& c : cases) {
    for (const int value : DrawRange(2000, c.lo, c.hi)) {
      EXPECT_GE(value, c.lo) << "[" << c.lo << ", " << c.hi << ")";
      EXPECT_LT(value, c.hi) << "[" << c.lo << ", " << c.hi << ")";
    }
  }
}

TEST_F(RandomTest, SmallRangeReachesEveryValue) {
  std::vector<int> seen(10, 0);
  for (const int value : DrawRange(1000, -5, 5)) ++seen[value + 5];
  for (int i = 0; i < 10; ++i) EXPECT_GT(seen[i], 0) << "value " << i - 5;
}

TEST_F(RandomTest, EmptyOrReversedRangeGivesLoAndStillDrawsOneValue) {
  const std::vector<int> reference = DrawRange(4, 0, 32768);
  util::ResetRandomSequence();
  EXPECT_EQ(RandomRange(7, 7), 7);
  EXPECT_EQ(RandomRange(5, -5), 5);
  EXPECT_EQ(RandomRange(INT_MAX, INT_MIN), INT_MAX);
  // The three calls above each took one value: the fourth draw is the reference's fourth.
  EXPECT_EQ(RandomRange(0, 32768), reference[3]);
}

TEST_F(RandomTest, BothFunctionsTakeOneValueEach) {
  const std::vector<int> reference = DrawRange(3, 0, 32768);
  util::ResetRandomSequence();
  EXPECT_DOUBLE_EQ(RandomRangeF(0.0, 32767.0), reference[0]);
  EXPECT_EQ(RandomRange(0, 32768), reference[1]);
  EXPECT_DOUBLE_EQ(RandomRangeF(0.0, 1.0), reference[2] / 32767.0);
}

struct FloatRangeCase {
  double lo, hi;
};

TEST_F(RandomTest, FloatResultsStayWithinTheBoundsEitherWayRound) {
  const FloatRangeCase cases[] = {
      {.lo = 0.0, .hi = 1.0}, {.lo = -2.5, .hi = 2.5}, {.lo = 10.0, .hi = -10.0}, {.lo = 3.0, .hi = 3.0}};
  for (const FloatRangeCase& c : cases) {
    const double low = c.lo < c.hi ? c.lo : c.hi;
    const double high = c.lo < c.hi ? c.hi : c.lo;
    for (int i = 0; i < 2000; ++i) {
      const double value = RandomRangeF(c.lo, c.hi);
      EXPECT_GE(value, low);
      EXPECT_LE(value, high);
    }
  }
}

TEST_F(RandomTest, FloatEndsComeFromTheEndValues) {
  // Find where in the sequence 0 and 32767 fall, then replay to those draws.
  std::vector<int> values = DrawRange(200000, 0, 32768);
  const auto zeroAt = std::find(values.begin(), values.end(), 0) - values.begin();
  const auto maxAt = std::find(values.begin(), values.end(), 32767) - values.begin();
  ASSERT_LT(zeroAt, static_cast<long>(values.size()));
  ASSERT_LT(maxAt, static_cast<long>(values.size()));
  util::ResetRandomSequence();
  for (long i = 0; i < zeroAt; ++i) util::NextRandom15();
  EXPECT_EQ(RandomRangeF(-4.0, 8.0), -4.0);
  util::ResetRandomSequence();
  for (long i = 0; i < maxAt; ++i) util::NextRandom15();
  EXPECT_DOUBLE_EQ(RandomRangeF(0.0, 1.0), 1.0);
}

}  // namespace
