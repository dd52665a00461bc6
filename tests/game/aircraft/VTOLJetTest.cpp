// The jump jet: it hovers, turns only on a firm push, comes round the ends of the street,
// and lets its bombs and missiles go from its wing points in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/RunStats.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Layers.h"
#include "game/ui/Joystick.h"
#include "game/weapons/aircraft/VTOLJet.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

constexpr float Step = 0.02f;

class VTOLTest : public WeaponTest {
 protected:
  // Gravity is on here and the jet's body keeps its default use of it, so hovering has a real pull
  // to hold against.
  void SetUp() override {
    WeaponTest::SetUp();
    engine::Physics::SetGravity({0.0f, -4.0f, 0.0f});
    engine::RunStats::Clear();
    Joystick::movePos = engine::Vec2{0.0f};
    CameraWithInput();
    // Two of each are plenty, as no test here fires more than one bomb and one missile.
    pool->_initialPoolSize = 2;
  }
  void TearDown() override {
    Joystick::movePos = engine::Vec2{0.0f};
    WeaponTest::TearDown();
  }
  // A bare Charge takes the place of the real bomb or missile. It has no gravity, so the velocity
  // a test reads is the one the jet gave it, and its name tells the two apart later.
  Charge& Shell(const char* name) {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject(name);
    go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    return go.AddComponent<Charge>();
  }
  /// A jet placed at `at` as the menu's weapon places it.
  VTOLJet& Place(const Vec3& at) {
    // The fire points hang from the mesh and not from the root, so they turn and tilt with the
    // visible jet. OnSpawn comes last, once the body, the mesh, the points and both weapons are
    // set.
    engine::GameObject& go = World().CreateObject("JumpJet");
    go.SetLayer(Layers::Aircraft);
    go.transform().SetPosition(at);
    go.AddComponent<engine::Rigidbody>();
    engine::GameObject& box = World().CreateObject("Collider", &go.transform());
    box.AddComponent<engine::BoxCollider>().SetSize({4.0f, 1.0f, 2.0f});
    engine::GameObject& mesh = World().CreateObject("JetMesh", &go.transform());
    mesh.transform().SetLocalRotation(engine::Euler(0.0f, -90.0f, 18.0f));
    auto& jet = go.AddComponent<VTOLJet>();
    jet.collider = &box;
    jet.jetMesh = &mesh;
    // The order of this list is the order of firing: the point at -1.5 is index 0 and goes first.
    for (float x : {-1.5f, 1.5f}) {
      engine::GameObject& point = World().CreateObject("FirePoint", &mesh.transform());
      point.transform().SetLocalPosition({x, -0.5f, 0.0f});
      jet.firePoint.emplace_back(&point);
    }
    jet.bomb = &Shell("TestBomb");
    jet.missile = &Shell("TestMissile");
    jet.OnSpawn();
    return jet;
  }
  // The heading is read from the root object, not from the mesh with its own fixed turn. It is 0
  // facing left and 180 facing right.
  static float Yaw(const VTOLJet& jet) { return jet.transform().EulerAngles().y; }
};

TEST_F(VTOLTest, LeftAloneItHoversWhereItWasPlaced) {
  VTOLJet& jet = Place({5.0f, 20.0f, 0.0f});
  EXPECT_EQ(menu->controllable.Get(), &jet);
  // In these two seconds a jet that did not hold itself up would fall 8 m (half of 4 x 2 squared),
  // far outside the 0.1 m allowed.
  Frames(100, Step);
  EXPECT_NEAR(jet.transform().Position().y, 20.0f, 0.1f);
  EXPECT_NEAR(jet.transform().Position().x, 5.0f, 0.1f);
}

struct HeadingCase {
  const char* name;
  float x;       // where it is placed
  float push;    // the stick's x
  float yaw;     // where its heading settles, degrees
};

class VTOLHeadingTest : public VTOLTest, public ::testing::WithParamInterface<HeadingCase> {};

// Three seconds are given for the turn to settle. A push of 6 turns the jet and one of 3 does not,
// yet it must fly with either, so under a soft push it goes backwards.
TEST_P(VTOLHeadingTest, ItTurnsToAFirmPushOnly) {
  const HeadingCase& c = GetParam();
  VTOLJet& jet = Place({c.x, 20.0f, 0.0f});
  Joystick::movePos = {c.push, 0.0f};
  Frames(150, Step);
  const float yaw = Yaw(jet);
  // The difference is taken the short way round the circle: a yaw of 358 against a wanted 0 gives
  // min(358, 2) = 2 and passes.
  EXPECT_LT(std::min(std::fabs(yaw - c.yaw), 360.0f - std::fabs(yaw - c.yaw)), 5.0f) << yaw;
  // Without a push the speed is about zero and its sign means nothing, so the direction is checked
  // for pushed cases alone.
  if (std::fabs(c.push) > 0.0f) { EXPECT_EQ(jet.rb->Velocity().x > 0.0f, c.push > 0.0f) << "it flies with the push"; }
}

INSTANTIATE_TEST_SUITE_P(Push, VTOLHeadingTest,
                         ::testing::Values(HeadingCase{"PlacedRightFacesLeft", 5.0f, 0.0f, 0.0f},
                                           HeadingCase{"PlacedLeftFacesRight", -5.0f, 0.0f, 180.0f},
                                           HeadingCase{"FirmPushRightTurnsIt", 5.0f, 6.0f, 180.0f},
                                           HeadingCase{"SoftPushRightDoesNot", 5.0f, 3.0f, 0.0f},
                                           HeadingCase{"FirmPushLeftTurnsIt", -5.0f, -6.0f, 0.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(VTOLTest, LetGoMidTurnItFinishesTheTurnAndLevelsOut) {
  VTOLJet& jet = Place({5.0f, 20.0f, 0.0f});
  Joystick::movePos = {10.0f, 0.0f};
  Frames(15, Step);  // a flick: the turn from facing left to facing right is under way
  const float midTurn = std::fabs(180.0f - Yaw(jet));  // 0 facing right, 180 still facing left
  // These two limits make sure that the stick is let go in the middle of the turn. Had the turn
  // not begun, or already ended, the rest of the test would prove nothing.
  ASSERT_GT(midTurn, 30.0f);
  ASSERT_LT(midTurn, 150.0f);
  Joystick::movePos = engine::Vec2{0.0f};
  // Six seconds with the stick centred have to be enough to finish the turn, level the wings and
  // lose the sideways speed.
  Frames(300, Step);
  EXPECT_NEAR(Yaw(jet), 180.0f, 5.0f);
  EXPECT_LT(jet.tilt, 0.1f);
  EXPECT_LT(std::fabs(jet.rb->Velocity().x), 0.1f) << "it comes to a hover";
}

// The speed is set after placing, so that OnSpawn cannot undo it. One step at 6 m/s is 0.12 m, so
// arriving near -26.1 is the wrap, and the speed must jump from 6 to over 10.
TEST_F(VTOLTest, PastTheRightEndItComesInOnTheLeftFaster) {
  VTOLJet& jet = Place({26.1f, 20.0f, 0.0f});
  jet.rb->SetVelocity({6.0f, 0.0f, 0.0f});
  Frames(1, Step);
  EXPECT_NEAR(jet.transform().Position().x, -26.1f, 0.5f);
  EXPECT_GT(jet.rb->Velocity().x, 10.0f);
}

TEST_F(VTOLTest, BombsAndMissilesLeaveFromTheWingPointsInTurn) {
  VTOLJet& jet = Place({5.0f, 20.0f, 0.0f});
  jet.rb->SetVelocity({-4.0f, 0.0f, 0.0f});
  // Both positions are noted before firing. No frame runs between here and the checks, so the jet
  // and its shots have not moved since.
  const Vec3 first = jet.firePoint[0]->transform().Position(), second = jet.firePoint[1]->transform().Position();
  jet.ShootA();
  jet.ShootBStart();
  const auto bombs = World().FindObjectsOfType<Charge>();
  ASSERT_EQ(bombs.size(), 2u);
  // The search promises no order, so the bomb is known by its name and the missile is whichever is
  // left.
  const Charge& bomb = bombs[0]->gameObject().name == "TestBomb" ? *bombs[0] : *bombs[1];
  const Charge& missile = &bomb == bombs[0] ? *bombs[1] : *bombs[0];
  EXPECT_NEAR(glm::distance(bomb.transform().Position(), first), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(missile.transform().Position(), second), 0.0f, 1e-3f);
  const engine::Rigidbody* bombBody = bomb.gameObject().GetComponent<engine::Rigidbody>();
  const engine::Rigidbody* missileBody = missile.gameObject().GetComponent<engine::Rigidbody>();
  EXPECT_NEAR(bombBody->Velocity().x, -2.0f, 0.2f) << "half the jet's velocity";
  // Facing left, the missile leaves along the nose at 30 m/s.
  EXPECT_NEAR(missileBody->Velocity().x, -30.0f, 0.5f);
  // Bomb and missile share one index: the bomb took it from 0 to 1, and the missile took it past
  // the last point and back to 0.
  EXPECT_EQ(jet.fireIndex, 0) << "the next one from the first point again";
}

TEST_F(VTOLTest, RemovedItLeavesTheSteeringWindowAndTheScene) {
  VTOLJet& jet = Place({5.0f, 20.0f, 0.0f});
  // The jet is gone after the next frame, so its removal is read through a weak handle.
  const engine::Ref<VTOLJet> ref(&jet);
  ASSERT_EQ(menu->window, 2);
  jet.Deactivate();
  Frames(1, Step);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(menu->window, 0);
  EXPECT_EQ(menu->controllable.Get(), nullptr);
}

}  // namespace
