/*
 * Checks how a rigid body's velocity and position answer to explosions, drag, forces, constraints,
 * sleep, kinematic movers and gravity. Tests of a single effect, such as drag or a force mode,
 * turn gravity off so that nothing else shapes the result, then compare it with a value worked out
 * by hand from a step of 0.02 s. The sleep tests first let the body come to rest on the ground,
 * because waking shows only on a body that is asleep.
 */
#include <cmath>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

struct ExplosionCase {
  Vec3 position;
  float radius;
  float upwards;
  Vec3 expectedVelocity;
};

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

// Strength falls off with the distance from the true centre, while the direction runs from the
// centre lowered by the upwards value. In the last case the body is 5 of 10 away and keeps half of
// 5 m/s; the push comes from (0, -5, 0) at 45 degrees, and 2.5 / sqrt(2) = 1.767767 on both axes.
TEST_P(ExplosionTest, PushesAwayFromTheLoweredCentreWithLinearFalloff) {
  const ExplosionCase c = GetParam();
  Rigidbody& body = SphereBody("Body", c.position, 0.5f, 2.0f);
  body.SetUseGravity(false);
  body.AddExplosionForce(10.0f, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
  // Read without a step: an impulse changes the velocity at once.
  const Vec3 v = body.Velocity();
  EXPECT_NEAR(glm::length(v - c.expectedVelocity), 0.0f, 1e-4f) << v.x << " " << v.y << " " << v.z;
}

// Force 10 at the origin on a 2 kg body: full strength gives 5 m/s.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionTest,
    ::testing::Values(ExplosionCase{{5, 0, 0}, 10, 0, {2.5f, 0, 0}},            // half way out: half
                      ExplosionCase{{3, 4, 0}, 10, 0, {1.5f, 2.0f, 0}},         // along the line from the centre
                      ExplosionCase{{8, 0, 0}, 10, 0, {1.0f, 0, 0}},            // 1 - 8/10
                      ExplosionCase{{12, 0, 0}, 10, 0, {0, 0, 0}},              // beyond the radius
                      ExplosionCase{{5, 0, 0}, 0, 0, {5.0f, 0, 0}},             // radius 0: full force
                      ExplosionCase{{5, 0, 0}, 10, 5, {1.767767f, 1.767767f, 0}}  // lowered centre lifts
                      ));

class DragTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(DragTest, EachStepScalesVelocityByOneOverOnePlusDragTimesStep) {
  const float drag = GetParam();
  Rigidbody& body = SphereBody("Body", {0, 0, 0});
  body.SetUseGravity(false);
  body.SetDrag(drag);
  body.SetVelocity({10, 0, 0});
  const int steps = 25;
  Steps(steps);
  const float expected = 10.0f * std::pow(1.0f / (1.0f + drag * 0.02f), static_cast<float>(steps));
  EXPECT_NEAR(body.Velocity().x, expected, 1e-4f * 10.0f);
}

// Drag 50 at 0.02 s halves the speed every step.
INSTANTIATE_TEST_SUITE_P(Drags, DragTest, ::testing::Values(0.0f, 0.5f, 2.0f, 50.0f));

// The parameterised test ends at about 3e-7 m/s for this drag, under its tolerance of 1e-3, so the
// halving is checked here step by step while the speed is still large.
TEST_F(PhysicsTest, DragFiftyHalvesTheSpeedEachStep) {
  Rigidbody& body = SphereBody("Body", {0, 0, 0});
  body.SetUseGravity(false);
  body.SetDrag(50.0f);
  body.SetVelocity({8, 0, 0});
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, 4.0f, 1e-5f);
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f);
}

struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one step, 10 along x on a 2 kg body
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ModesScaleByMassAndStepAsNamed) {
  Rigidbody& body = SphereBody("Body", {0, 0, 0}, 0.5f, 2.0f);
  body.SetUseGravity(false);
  body.AddForce({10, 0, 0}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Force and Acceleration act over the 0.02 s step, Impulse and VelocityChange at once; Force and
// Impulse are divided by the 2 kg mass. So 10 gives 10 / 2 * 0.02 = 0.1, 10 * 0.02 = 0.2, 10 / 2 =
// 5 and plain 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f}, ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(PhysicsTest, ARestingBodyFallsAsleepAndAPushWakesIt) {
  Ground();
  Rigidbody& box = BoxBody("Box", {0, 0.52f, 0});
  int steps = 0;
  while (!box.IsSleeping() && steps < 200) {
    Steps(1);
    ++steps;
  }
  ASSERT_TRUE(box.IsSleeping());
  EXPECT_LT(steps, 100);  // half a second of rest, plus settling
  const Vec3 rest = box.transform().Position();
  box.AddForce({0, 0, 3}, ForceMode::VelocityChange);
  EXPECT_FALSE(box.IsSleeping());
  Steps(5);
  EXPECT_GT(box.transform().Position().z, rest.z + 0.1f);
  box.Sleep();
  EXPECT_TRUE(box.IsSleeping());
  EXPECT_EQ(box.Velocity(), Vec3(0.0f));
  box.WakeUp();
  EXPECT_FALSE(box.IsSleeping());
}

TEST_F(PhysicsTest, ABodyRestingOnAStillKinematicOneSleepsAndAMoveWakesIt) {
  Ground();
  Rigidbody& post = BoxBody("Post", {0, 0.52f, 0});
  post.SetIsKinematic(true);
  Rigidbody& box = BoxBody("Box", {0, 1.55f, 0});
  Steps(150);
  EXPECT_TRUE(post.IsSleeping()) << "a kinematic body that does not move sleeps";
  EXPECT_TRUE(box.IsSleeping()) << "and so does what rests on it";
  post.MovePosition({0.4f, 0.52f, 0});
  Steps(2);
  EXPECT_FALSE(box.IsSleeping()) << "moving it wakes what it carries";
}

TEST_F(PhysicsTest, FrozenAxesStayPut) {
  Rigidbody& body = BoxBody("Body", {0, 0, 0});
  body.SetUseGravity(false);
  body.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationY);
  // Applied off centre, the impulse has a torque of (1.5, 1.5, -1.5), so without the constraints
  // the body would turn about all three axes and drift along z. The frozen ones are compared with
  // exactly 0.
  body.AddForceAtPosition({3, 0, 3}, {0, 0.5f, 0.5f}, ForceMode::Impulse);
  Steps(10);
  EXPECT_GT(body.transform().Position().x, 0.3f);
  EXPECT_EQ(body.transform().Position().z, 0.0f);
  const Vec3 w = body.AngularVelocity();
  EXPECT_EQ(w.x, 0.0f);
  EXPECT_EQ(w.y, 0.0f);
  EXPECT_NE(w.z, 0.0f);
}

TEST_F(PhysicsTest, AKinematicBodyMovesToItsTargetAndPushesOthers) {
  Rigidbody& pusher = BoxBody("Pusher", {0, 0, 0});
  pusher.SetIsKinematic(true);
  Rigidbody& crate = BoxBody("Crate", {2, 0, 0});
  crate.SetUseGravity(false);
  for (int i = 1; i <= 40; ++i) {
    // Moves of 0.05 in 0.02 s make 2.5 m/s. The pusher's front reaches the crate at x 1.5, about
    // the twentieth step, and ends at 2.5, which puts the crate's centre near 3 or beyond.
    pusher.MovePosition({0.05f * static_cast<float>(i), 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher.transform().Position().x, 2.0f, 1e-4f);
  EXPECT_GT(crate.transform().Position().x, 2.9f);  // shoved ahead of the pusher
  EXPECT_GT(crate.Velocity().x, 0.5f);
}

TEST_F(PhysicsTest, GravitySettingAppliesToSleepingBodiesToo) {
  Ground();
  Rigidbody& box = BoxBody("Box", {0, 0.5f, 0});
  Steps(60);
  ASSERT_TRUE(box.IsSleeping());
  Physics::SetGravity({0, 4, 0});  // the game flips gravity for its space weapons
  // Woken by hand before stepping; half a second at 4 m/s² then gives 2 m/s upwards.
  box.WakeUp();
  Steps(25);
  EXPECT_NEAR(box.Velocity().y, 4.0f * 0.5f, 0.05f);
}

}  // namespace
