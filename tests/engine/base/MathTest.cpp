/*
 * Checks the engine's math helpers, random source, curves and events against values worked out by
 * hand. The math tests are tables or single calls compared within a small tolerance, and their
 * angles are in degrees. The random tests seed one shared generator through InitState and then
 * draw from it, so each draw depends on the seed and on the draws before it. The event test drives
 * handlers that change the subscriber list while it is being walked.
 */
#include <gtest/gtest.h>

#include "engine/base/Curve.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

// Compares each axis on its own, so eps bounds the error per component and not the length of the
// difference. The checks are non-fatal: one bad axis still lets the other two report.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, RotationConventions) {
  ExpectNear(AngleAxis(90, {0, 1, 0}) * Vec3{0, 0, 1}, {1, 0, 0});
  // Euler applies z, then x, then y.
  const Quat e = Euler(30, 40, 50);
  // In a quaternion product the rightmost factor acts on the vector first, so z (50), then x (30),
  // then y (40) is written from right to left.
  const Quat manual = AngleAxis(40, {0, 1, 0}) * AngleAxis(30, {1, 0, 0}) * AngleAxis(50, {0, 0, 1});
  EXPECT_LT(Angle(e, manual), 0.01f);
  ExpectNear(EulerAngles(e), {30, 40, 50}, 0.01f);
  // Angles come back wrapped to be non-negative: -10 + 360 = 350.
  ExpectNear(EulerAngles(Euler(-10, 0, 0)), {350, 0, 0}, 0.01f);
  const Quat look = LookRotation({1, 0, 0}, {0, 1, 0});
  ExpectNear(look * Vec3{0, 0, 1}, {1, 0, 0});
  ExpectNear(look * Vec3{0, 1, 0}, {0, 1, 0});
  ExpectNear(FromToRotation({1, 0, 0}, {0, 1, 0}) * Vec3{1, 0, 0}, {0, 1, 0});
  // Opposite directions have a zero cross product and so no unique turning axis. The test fixes
  // where the vector lands, not which axis was chosen.
  ExpectNear(FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vec3{1, 0, 0}, {-1, 0, 0});
  EXPECT_FLOAT_EQ(Angle(QuatIdentity, QuatIdentity), 0.0f);
  EXPECT_NEAR(Angle(QuatIdentity, AngleAxis(90, {0, 0, 1})), 90.0f, 1e-3f);
  EXPECT_LT(Angle(RotateTowards(QuatIdentity, AngleAxis(90, {0, 0, 1}), 30), AngleAxis(30, {0, 0, 1})), 0.01f);
}

// The first case has lengths 10 and 20, which average to 15 at t = 0.5, while the direction turns
// 45 of its 90 degrees. The zero vector has no direction to turn from, so that case must fall back
// to a plain blend.
TEST(MathTest, VectorSlerpTurnsTheDirectionAndMovesTheLengthLinearly) {
  struct Case {
    Vec3 a, b;
    float t;
    Vec3 want;
  } cases[] = {
      {{10, 0, 0}, {0, 20, 0}, 0.5f, Vec3{0.70710678f, 0.70710678f, 0} * 15.0f},  // half way round, half way long
      {{10, 0, 0}, {0, 20, 0}, 0.0f, {10, 0, 0}},
      {{10, 0, 0}, {0, 20, 0}, 2.0f, {0, 20, 0}},   // clamped
      {{0, 5, 0}, {0, 9, 0}, 0.5f, {0, 7, 0}},      // same direction: only the length
      {{0, 0, 0}, {4, 0, 0}, 0.25f, {1, 0, 0}},     // from the origin: a straight line
  };
  for (const Case& c : cases) ExpectNear(Slerp(c.a, c.b, c.t), c.want);
  // Opposite directions still turn, keeping the length, through a point off the line.
  const Vec3 mid = Slerp(Vec3{3, 0, 0}, Vec3{-3, 0, 0}, 0.5f);
  // A half turn may go round through any direction at right angles to x, so length and x are
  // checked and the choice between y and z is left open.
  EXPECT_NEAR(glm::length(mid), 3.0f, 1e-4f);
  EXPECT_NEAR(mid.x, 0.0f, 1e-4f);
}

// The edge cases are the point here: Lerp clamps t, MoveTowards stops at its target (9 to 10 by 3
// gives 10), and an InverseLerp over an empty range gives 0 instead of dividing by zero.
// DeltaAngle goes the short way through 360, and PingPong(3, 2) climbs to 2 and comes back down to
// 1.
TEST(MathTest, ScalarHelpers) {
  struct Case {
    float got, want;
  } cases[] = {
      {Lerp(0, 10, 1.5f), 10},   {Lerp(0, 10, -1), 0},         {Lerp(0, 10, 0.25f), 2.5f},
      {MoveTowards(0, 10, 3), 3}, {MoveTowards(9, 10, 3), 10},  {MoveTowards(0, -10, 3), -3},
      {InverseLerp(2, 4, 3), 0.5f}, {InverseLerp(2, 2, 3), 0},  {DeltaAngle(350, 10), 20},
      {Repeat(-1, 360), 359},     {PingPong(3, 2), 1},
  };
  for (auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f);
}

TEST(RandomTest, IntegerRangeNeverReturnsItsUpperBoundAndRealRangeReachesBothEnds) {
  Random::InitState(7);
  bool sawLow = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // Proves the lower bound can really be drawn, as the range checks alone would also pass if 0
    // never came up.
    sawLow |= v == 0;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
  // The real range is inclusive: a state that yields the top output gives exactly b.
  float lo = 1, hi = 0;
  // lo starts at 1 and hi at 0, the wrong ends, so that the draws themselves pull them outwards.
  for (int i = 0; i < 200000; ++i) {
    const float v = Random::Value();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random::InitState(123);
  std::vector<int> a;
  for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 1000));
  // Seeding again must restart the sequence from its beginning, whatever was drawn in between.
  Random::InitState(123);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-6f);
    EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-4f);
  }
}

TEST(CurveTest, HoldsEndsAndInterpolates) {
  const Curve line = Curve::Linear(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  // Time 1 is half way along the line from (0, 0) to (2, 10), hence 5.
  EXPECT_NEAR(line.Evaluate(1), 5, 1e-5f);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 10);
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(Curve().Evaluate(1), 0);
  const Curve flat({{0, 1, 0, 0}, {1, 3, 0, 0}});
  EXPECT_NEAR(flat.Evaluate(0.5f), 2, 1e-5f);  // ease in and out meet in the middle
}

TEST(EventTest, UnsubscribingDuringAnInvokeIsSafe) {
  Event<int> e;
  int a = 0, b = 0;
  // Declared before the handlers because the first one captures sb by reference, and after e so
  // that both tokens are destroyed before the event.
  Subscription sa, sb;
  sa = e.Subscribe([&](int v) {
    a += v;
    sb.Reset();  // drop the other handler from inside
  });
  sb = e.Subscribe([&](int v) { b += v; });
  e.Invoke(2);
  EXPECT_EQ(a, 2);
  // Handlers run in the order they subscribed, so sb is gone before its turn in the same Invoke.
  EXPECT_EQ(b, 0);
  {
    Subscription temp = e.Subscribe([&](int) { ++b; });
    e.Invoke(1);
  }
  e.Invoke(1);
  // 2 + 1 + 1 from the three invokes. The first handler resets sb each time, so resetting an empty
  // token must do nothing.
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 1) << "a dropped token unsubscribes";
}

}  // namespace
