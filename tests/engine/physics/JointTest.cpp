/*
 * Loads joints and wheels with forces that can be worked out by hand and checks where the bodies
 * end up. Each test builds a body, adds and sets up the joint, then runs fixed 0.02 s steps until
 * the motion has settled or the joint should have broken. Breaking is observed through a
 * ContactLog on the joint's own object. Joints without a connected body are tied to the world at
 * the place where they were created.
 */
#include <cmath>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

struct BreakCase {
  float breakForce;
  bool breaks;
};

class JointBreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(JointBreakTest, AJointBreaksPastItsForceAndSaysSo) {
  // A 1 kg box hangs from the world: the joint carries its weight, 9.81 N.
  Rigidbody& box = BoxBody("Box", {0, 5, 0});
  auto& log = box.gameObject().AddComponent<ContactLog>();
  auto& joint = box.gameObject().AddComponent<FixedJoint>();
  joint.SetBreakForce(GetParam().breakForce);
  // Ten steps are 0.2 s, in which a freed box drops nearly 0.2 m, enough to get below the 4.9
  // checked later.
  Steps(10);  // before the hanging box falls asleep
  if (GetParam().breaks) {
    EXPECT_EQ(log.Count("break"), 1);
    EXPECT_NEAR(log.breakForce, 9.81f, 0.3f);
    // The component is removed once it breaks, so the joint reference must not be used in this
    // branch.
    EXPECT_EQ(box.gameObject().GetComponent<FixedJoint>(), nullptr);
    EXPECT_LT(box.transform().Position().y, 4.9f);  // falling freely
  } else {
    EXPECT_EQ(log.Count("break"), 0);
    EXPECT_NEAR(box.transform().Position().y, 5.0f, 0.01f);
    EXPECT_NEAR(joint.CurrentForce().y, 9.81f, 0.05f);
  }
}

// The limits lie on either side of the 9.81 N load: 9.0 gives way and 10.6 holds.
INSTANTIATE_TEST_SUITE_P(Forces, JointBreakTest,
                         ::testing::Values(BreakCase{9.0f, true}, BreakCase{10.6f, false},
                                           BreakCase{Joint::Unbreakable, false}));

TEST_F(PhysicsTest, AJointBetweenTwoBodiesBreaksWhenPulledApart) {
  Rigidbody& a = BoxBody("A", {0, 0, 0});
  Rigidbody& b = BoxBody("B", {1.5f, 0, 0});
  a.SetUseGravity(false);
  b.SetUseGravity(false);
  auto& joint = a.gameObject().AddComponent<FixedJoint>();
  joint.SetConnectedBody(&b);
  joint.SetBreakForce(50.0f);
  auto& log = a.gameObject().AddComponent<ContactLog>();
  Steps(5);
  EXPECT_NEAR(glm::length(b.transform().Position() - a.transform().Position()), 1.5f, 1e-3f);
  b.AddForce({20, 0, 0});  // 10 N each way holds
  Steps(1);
  EXPECT_EQ(log.Count("break"), 0);
  // 200 N on two 1 kg boxes accelerates both at 100 m/s², so the joint has to pass 100 N on to A,
  // twice its limit.
  b.AddForce({200, 0, 0});
  Steps(2);
  EXPECT_EQ(log.Count("break"), 1);
  EXPECT_GT(log.breakForce, 50.0f);
}

TEST_F(PhysicsTest, AHingeTurnsAboutItsAxisWithinItsLimits) {
  // A bar hinged at its left end about z, held level, then let go: it swings down to the limit.
  Rigidbody& bar = BoxBody("Bar", {1, 5, 0}, 1.0f, {2, 0.2f, 0.2f});
  auto& hinge = bar.gameObject().AddComponent<HingeJoint>();
  // The bar is 2 m long with its centre at x = 1, so this anchor puts the pivot at (0, 5, 0).
  hinge.SetAnchor({-1, 0, 0});
  hinge.SetAxis({0, 0, 1});
  hinge.SetUseLimits(true);
  hinge.SetLimits(JointLimits{-30, 30});
  Steps(100);
  // Compares the size of the angle, leaving the sign convention for the swing direction open.
  EXPECT_NEAR(std::abs(hinge.Angle()), 30.0f, 3.0f);
  const Vec3 pivot = bar.transform().TransformPoint({-1, 0, 0});
  EXPECT_NEAR(glm::length(pivot - Vec3(0, 5, 0)), 0.0f, 0.02f);
  // The centre is 1 m from the pivot, so at 30 degrees it has dropped by sin 30 = 0.5 m, to 4.5.
  EXPECT_NEAR(bar.transform().Position().y, 5.0f - std::sin(30.0f * Deg2Rad), 0.06f);
  EXPECT_NEAR(bar.transform().Position().z, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, AHingeMotorDrivesItToItsTargetSpeed) {
  Rigidbody& wheel = BoxBody("Wheel", {0, 5, 0}, 1.0f, {1, 1, 0.2f});
  wheel.SetUseGravity(false);
  // Drag would work against the motor and shift the speed it settles at.
  wheel.SetAngularDrag(0.0f);
  auto& hinge = wheel.gameObject().AddComponent<HingeJoint>();
  hinge.SetAxis({0, 0, 1});
  hinge.SetUseMotor(true);
  hinge.SetMotor(JointMotor{90.0f, 50.0f});
  Steps(50);
  EXPECT_NEAR(std::abs(hinge.Velocity()), 90.0f, 2.0f);
  // The hinge sits at the wheel's centre, so turning must not move it.
  EXPECT_NEAR(glm::length(wheel.transform().Position() - Vec3(0, 5, 0)), 0.0f, 0.01f);
}

TEST_F(PhysicsTest, ACharacterJointKeepsALimbWithinItsCone) {
  // A limb hanging from a shoulder, twist axis along it, knocked sideways hard.
  Rigidbody& limb = BoxBody("Limb", {0, 4, 0}, 1.0f, {0.2f, 1, 0.2f});
  auto& joint = limb.gameObject().AddComponent<CharacterJoint>();
  // The top of the 1 m limb, which puts the shoulder at (0, 4.5, 0).
  joint.SetAnchor({0, 0.5f, 0});
  joint.SetAxis({0, -1, 0});
  joint.SetSwingAxis({1, 0, 0});
  joint.SetSwing1Limit(20.0f);
  joint.SetSwing2Limit(20.0f);
  Steps(2);
  // A velocity change ignores mass, so the limb gets 3 m/s sideways at once.
  limb.AddForce({3, 0, 0}, ForceMode::VelocityChange);
  float widest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    // Keeps the largest tilt seen after each step, since the limb swings back and its final pose
    // would miss the peak.
    widest = std::max(widest, Angle(limb.transform().Up(), Vec3(0, 1, 0)));
  }
  EXPECT_GT(widest, 10.0f);  // it did swing
  EXPECT_LT(widest, 24.0f);  // but no further than the cone, give or take the solver
  EXPECT_NEAR(glm::length(limb.transform().TransformPoint({0, 0.5f, 0}) - Vec3(0, 4.5f, 0)), 0.0f, 0.03f);
}

TEST_F(PhysicsTest, ASpringHoldsAWeightWhereSpringTimesStretchMatchesIt) {
  Rigidbody& weight = SphereBody("Weight", {0, 5, 0});
  auto& spring = weight.gameObject().AddComponent<SpringJoint>();
  spring.SetSpring(100.0f);
  spring.SetDamper(5.0f);
  spring.SetTolerance(0.0f);
  Steps(300);
  // At rest the spring balances the 1 kg weight: 100 times the stretch equals 9.81, a stretch of
  // 0.098 m, so y is about 4.902. The 300 steps give the damper time to end the bouncing.
  EXPECT_NEAR(weight.transform().Position().y, 5.0f - 9.81f / 100.0f, 0.01f);
}

TEST_F(PhysicsTest, ACarRestsOnItsWheelsAndDrivesForward) {
  Ground();
  GameObject& car = Object("Car", {0, 1.0f, 0});
  car.AddComponent<BoxCollider>().SetSize({1.6f, 0.5f, 3});
  Rigidbody& body = car.AddComponent<Rigidbody>();
  body.SetMass(800.0f);
  std::vector<WheelCollider*> wheels;
  for (float x : {-0.8f, 0.8f})
    for (float z : {-1.2f, 1.2f}) {
      // The wheels are children without a Rigidbody, so they carry and drive the car's body.
      GameObject& w = World().CreateObject("Wheel", &car.transform());
      w.transform().SetLocalPosition({x, -0.25f, z});
      auto& wheel = w.AddComponent<WheelCollider>();
      wheel.SetRadius(0.35f);
      wheel.SetSuspensionDistance(0.3f);
      wheels.push_back(&wheel);
    }
  Steps(100);
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
  const float restY = car.transform().Position().y;
  // The wheels are mounted 0.25 m below the car's origin and have a radius of 0.35 m, so at 0.6
  // the mounts would be just one radius above the ground, with no spring travel left.
  EXPECT_GT(restY, 0.6f);  // held up by the springs, clear of the ground
  EXPECT_LT(restY, 1.0f);
  for (WheelCollider* w : wheels) w->SetMotorTorque(400.0f);
  Steps(50);
  EXPECT_GT(car.transform().Position().z, 1.0f);
  // Equal torque on both sides must not push the car off its line.
  EXPECT_NEAR(car.transform().Position().x, 0.0f, 0.05f);
  WheelHit hit;
  // Fatal on failure, because the next line follows the collider in hit.
  ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Ground");
  EXPECT_GT(wheels[0]->Rpm(), 0.0f);
}

}  // namespace
