// The steered missile: what sets it off (once), and its way round the ends of the street.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RunStats.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Layers.h"
#include "game/ui/Joystick.h"
#include "game/weapons/aircraft/ControllableMissile.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

// Two simulated seconds are 100 frames of this length, which is the longest an explosion case
// runs.
constexpr float Step = 0.02f;

class MissileTest : public WeaponTest {
 protected:
  // The stick and the run statistics are static and outlive a test, so both are reset here, after
  // the base fixture has built the scene.
  void SetUp() override {
    WeaponTest::SetUp();
    engine::RunStats::Clear();
    Joystick::movePos = engine::Vec2{0.0f};
    CameraWithInput();
  }
  // The stick is centred again before the base tears down, so that a case which pushed it leaves
  // nothing for the next test to steer by.
  void TearDown() override {
    Joystick::movePos = engine::Vec2{0.0f};
    WeaponTest::TearDown();
  }
  /// A missile placed at `at` as the menu's weapon places it, flying at `velocity`.
  ControllableMissile& Launch(const Vec3& at, const Vec3& velocity) {
    // OnSpawn is called by hand once the collider, the body and the missile are all on the object.
    // The velocity is set last, so nothing OnSpawn does to the body can replace the speed the case
    // asked for.
    engine::GameObject& go = World().CreateObject("GuidedMissile");
    go.SetLayer(Layers::CarIgnored);
    go.transform().SetPosition(at);
    go.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& missile = go.AddComponent<ControllableMissile>();
    missile.ExplosionForce = 100.0f;
    missile.OnSpawn();
    missile.rb->SetVelocity(velocity);
    return missile;
  }
};

struct ExplodeCase {
  const char* name;
  Vec3 at;
  Vec3 velocity;
  engine::Vec2 stick;
  float wallAhead;  // metres from its nose to a static wall in its way; 0 for none
  int pressA;       // presses of A, the last one in the frame it touches the wall (if any)
  bool explodes;
};

class MissileExplodeTest : public MissileTest, public ::testing::WithParamInterface<ExplodeCase> {};

// Runs one case for up to two seconds. The hard and soft touches differ in speed: 8 m/s against a
// wall 1 m off, and 1 m/s against one 0.1 m off. The climbing case starts 0.4 m under the limit of
// 35, while the cruising one at 30.5 must last the whole run.
TEST_P(MissileExplodeTest, ItGoesOffOnAOnAHardTouchOrAboveThirtyFive) {
  const ExplodeCase& c = GetParam();
  ControllableMissile& missile = Launch(c.at, c.velocity);
  // The weak handle reads null once the missile is removed, so the loop and the checks below never
  // touch a freed object.
  const engine::Ref<ControllableMissile> ref(&missile);
  ASSERT_EQ(menu->window, 2) << "placing it opens the steering window";
  ASSERT_EQ(menu->controllable.Get(), &missile);
  Joystick::movePos = c.stick;
  // The wall's centre lies beyond the gap by the missile's radius (0.25) and half the wall's width
  // (0.5). For a gap of 1 m from x = 5 the centre is at 3.25, the near face at 3.75 and the nose
  // at 4.75.
  if (c.wallAhead > 0.0f)
    Box("Wall", c.at + Vec3{-(c.wallAhead + 0.25f + 0.5f), 0.0f, 0.0f}, Layers::BuildingPiece, false, Vec3{1.0f, 4.0f, 4.0f});
  // All presses come before the first frame, so two of them fall in the same frame and must still
  // count as one explosion.
  for (int i = 0; i < c.pressA; ++i) missile.ShootA();
  for (int i = 0; i < 100 && ref.Get(); ++i) Frames(1, Step);
  EXPECT_EQ(engine::RunStats::Get("missiles_exploded"), c.explodes ? 1.0 : 0.0);
  EXPECT_EQ(ref.Get() == nullptr, c.explodes) << "it removes itself when it goes off";
  if (c.explodes) {
    EXPECT_EQ(menu->window, 0) << "back to the weapon windows";
    EXPECT_EQ(menu->controllable.Get(), nullptr);
    EXPECT_FLOAT_EQ(ShakeManager::_shakeIntensity, 2.0f) << "shaken once";
  }
}

// Placed right of the centre it faces left (-x), so walls stand to its left.
INSTANTIATE_TEST_SUITE_P(
    Conditions, MissileExplodeTest,
    ::testing::Values(ExplodeCase{"PressA", {5.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, 1, true},
                      ExplodeCase{"PressATwice", {5.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, 2, true},
                      ExplodeCase{"HardIntoAWall", {5.0f, 10.0f, 0.0f}, {-8.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f, 0, true},
                      ExplodeCase{"SoftlyIntoAWall", {5.0f, 10.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, 0.1f, 0, false},
                      ExplodeCase{"ClimbingPastThirtyFive", {5.0f, 34.6f, 0.0f}, {0.0f, 8.0f, 0.0f}, {0.0f, 10.0f}, 0.0f, 0, true},
                      ExplodeCase{"CruisingAtThirty", {5.0f, 30.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, 0, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(MissileTest, AButtonPressedAsItHitsSetsItOffOnlyOnce) {
  ControllableMissile& missile = Launch({5.0f, 10.0f, 0.0f}, Vec3{0.0f});
  engine::Collision hit;
  // The collision is made up and handed over directly, so the hard touch and the button press both
  // happen with no frame between them.
  hit.relativeVelocity = {10.0f, 0.0f, 0.0f};
  missile.OnCollisionEnter(hit);
  missile.ShootA();
  // The count is read after a full frame, so a second explosion put off until then would show as
  // well.
  Frames(1, Step);
  EXPECT_EQ(engine::RunStats::Get("missiles_exploded"), 1.0);
}

struct WrapCase {
  const char* name;
  float x;
  float vx;
};

class MissileWrapTest : public MissileTest, public ::testing::WithParamInterface<WrapCase> {};

// One step at 6 m/s covers just 0.12 m, so landing within 0.5 m of the mirrored x can only be the
// wrap. Its speed must also rise by more than 4, from 6 to above 10, with the sign kept.
TEST_P(MissileWrapTest, PastEitherEndItComesInAtTheOtherFasterTheSameWay) {
  const WrapCase& c = GetParam();
  ControllableMissile& missile = Launch({c.x, 10.0f, 0.0f}, {c.vx, 0.0f, 0.0f});
  // It faces the centre when placed; turn it the way it flies.
  missile.transform().SetRotation(engine::Euler(0.0f, c.vx > 0.0f ? 90.0f : -90.0f, 0.0f));
  // The body gets the same rotation as the transform, so that the two agree when the step runs.
  missile.rb->SetRotation(missile.transform().Rotation());
  Frames(1, Step);
  const Vec3 p = missile.transform().Position();
  EXPECT_NEAR(p.x, -c.x, 0.5f);
  EXPECT_GT(std::abs(missile.rb->Velocity().x), std::abs(c.vx) + 4.0f);
  EXPECT_EQ(missile.rb->Velocity().x > 0.0f, c.vx > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Ends, MissileWrapTest,
                         ::testing::Values(WrapCase{"Right", 26.1f, 6.0f}, WrapCase{"Left", -26.1f, -6.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
