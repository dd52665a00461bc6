// The heavy-lift helicopter's crane: where the hook sticks and to what, how long a chain it
// hangs, the lift a load adds, the winch and letting go.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/RunStats.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/city/CityController.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/ui/Joystick.h"
#include "game/weapons/aircraft/Chinook.h"
#include "game/weapons/aircraft/ChinookCrane.h"
#include "game/weapons/aircraft/CraneEnd.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

// A fixed pull gives the falls below known sizes: half a second of free fall is 0.5 * 4 * 0.25 =
// 0.5 m.
constexpr float Gravity = -4.0f;

class ChinookCraneTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    engine::Physics::SetGravity({0.0f, Gravity, 0.0f});
    engine::RunStats::Clear();
    // The stick is static, so a push left over from one test would fly the next test's helicopter;
    // it is centred both before and after.
    Joystick::movePos = engine::Vec2{0.0f};
  }
  void TearDown() override {
    Joystick::movePos = engine::Vec2{0.0f};
    WeaponTest::TearDown();
  }

  /// A helicopter of 12 kg like the game's, its crane point 1.25 below it aiming down.
  Chinook& Helicopter(const Vec3& at) {
    // The link, the hook and the helicopter are built as templates and wired together, and only
    // then is the helicopter copied into the world. The link and hook stay outside its hierarchy,
    // since they are the patterns that chains and hooks are copied from.
    engine::Scene& t = engine::SceneManager::Templates();
    engine::GameObject& link = t.CreateObject("Link");
    link.AddComponent<engine::Rigidbody>().SetMass(0.1f);
    link.AddComponent<engine::SphereCollider>().SetRadius(0.08f);
    link.AddComponent<engine::CharacterJoint>();
    engine::GameObject& hook = t.CreateObject("Hook");
    hook.AddComponent<engine::Rigidbody>().SetMass(0.3f);
    hook.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    auto& end = hook.AddComponent<CraneEnd>();

    engine::GameObject& go = t.CreateObject("Helicopter");
    go.SetLayer(Layers::CarIgnored);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetMass(12.0f);
    // Held in z, the helicopter can only move in the plane in which the targets are placed.
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
    auto& chinook = go.AddComponent<Chinook>();
    engine::GameObject& hull = t.CreateObject("Collider", &go.transform());
    hull.AddComponent<engine::BoxCollider>().SetSize({6.0f, 2.0f, 2.0f});
    chinook.collider = &hull;
    engine::GameObject& point = t.CreateObject("CranePoint", &go.transform());
    // The hull's box ends 1 below the centre, so the aiming ray starts a quarter of a metre under
    // it.
    point.transform().SetLocalPosition({0.0f, -1.25f, 0.0f});
    point.transform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    auto& line = point.AddComponent<engine::LineRenderer>();
    auto& crane = point.AddComponent<ChinookCrane>();
    crane.chinook = &chinook;
    crane.rb = &body;
    crane.craneJoint = &link;
    crane.craneEnd = &end;
    crane.line = &line;
    chinook.crane = &crane;
    CameraWithInput();
    Chinook& copy = *World().Instantiate(go, at, engine::QuatIdentity).GetComponent<Chinook>();
    // The copy is made directly and not taken from the pool, so its spawn step has to be run by
    // hand.
    copy.OnSpawn();
    return copy;
  }
  ChinookCrane& Crane(Chinook& c) { return *c.crane.Get(); }
  // The inner crane is the hook now in use, not the crane component; it is null until one is fired
  // and again after letting go.
  CraneEnd* Hook(Chinook& c) { return Crane(c).crane.Get(); }
  /// Fires the hook and steps until it sticks (or two seconds pass).
  void HookOn(Chinook& c) {
    // The same button fires and lets go, so this must be called only while no hook is out. Running
    // out of time is not reported here, so callers check craneActive themselves.
    c.ShootA();
    for (int i = 0; i < 120 && !Crane(c).craneActive; ++i) Frames(1);
  }
};

struct StickCase {
  const char* name;
  bool withBody;
};

class CraneStickTest : public ChinookCraneTest, public ::testing::WithParamInterface<StickCase> {};

// The box's top face is at 4.5 and the crane point at 8.75, so the hook has about four metres to
// travel. With a body the joint ties the hook to it; without one the connected body is null and
// the hook is fixed in place, with no impacted object to carry.
TEST_P(CraneStickTest, TheHookSticksWhereItTouchesWithAFixedJoint) {
  const StickCase& c = GetParam();
  Chinook& heli = Helicopter({0.0f, 10.0f, 0.0f});
  engine::GameObject& target = Box("Target", {0.0f, 4.0f, 0.0f}, Layers::Car, c.withBody, {2.0f, 1.0f, 2.0f});
  if (auto* body = target.GetComponent<engine::Rigidbody>()) body->SetMass(1.5f);
  HookOn(heli);
  ASSERT_TRUE(Crane(heli).craneActive) << "the hook reached the box";
  CraneEnd& hook = *Hook(heli);
  EXPECT_TRUE(hook.impacted);
  EXPECT_EQ(hook.impact.Get(), &target);
  engine::FixedJoint* joint = hook.fj.Get();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->ConnectedBody(), target.GetComponent<engine::Rigidbody>()) << "null: held to the world";
  EXPECT_EQ(hook.impactedObject.Get(), c.withBody ? &target : nullptr);
  EXPECT_FALSE(hook.gameObject().GetComponent<engine::SphereCollider>()->Enabled()) << "its own collider is off";
  // It sits on the box's top face, and the stored point is that spot in the box's frame.
  EXPECT_NEAR(hook.impactPoint.y, 0.5f, 0.3f);
  EXPECT_NEAR(hook.impactPoint.x, 0.0f, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Targets, CraneStickTest,
                         ::testing::Values(StickCase{"OnABody", true}, StickCase{"OnAStaticCollider", false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// No box is placed, so the press must leave neither a hook nor a count of one fired.
TEST_F(ChinookCraneTest, AHookOverNothingStaysOnTheCrane) {
  Chinook& heli = Helicopter({0.0f, 10.0f, 0.0f});
  heli.ShootA();
  EXPECT_EQ(Hook(heli), nullptr) << "the aiming ray met nothing";
  EXPECT_EQ(engine::RunStats::Get("crane_hooks_fired"), 0.0);
}

// Links are twice the whole metres of the drop: 0.6 gives none, 3.7 gives 2 * 3 = 6 and 5.2 gives
// 2 * 5 = 10.
struct ChainCase {
  const char* name;
  float drop;  // the hook's height under the crane point
  int links;
};

class CraneChainTest : public ChinookCraneTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(CraneChainTest, TwoLinksHangForEveryWholeMetreDown) {
  const ChainCase& c = GetParam();
  Chinook& heli = Helicopter({0.0f, 10.0f, 0.0f});
  ChinookCrane& crane = Crane(heli);
  // A hook stuck in mid-air (joined to the world) at the case's drop.
  const Vec3 at = crane.transform().Position() - Vec3{0.0f, c.drop, 0.0f};
  // Placing the hook by hand gives the exact drop, which a fired hook would miss by its radius and
  // the frame it touched in.
  engine::GameObject& hookObject = World().Instantiate(crane.craneEnd->gameObject(), at, engine::QuatIdentity);
  CraneEnd& hook = *hookObject.GetComponent<CraneEnd>();
  crane.crane = &hook;
  // Null stands for a hit on something without a body, so no load's share is mixed into the lift
  // checked below.
  crane.CraneImpact(nullptr);
  ASSERT_EQ(crane.joints.size(), static_cast<size_t>(c.links + 2)) << "crane point, links, hook";
  EXPECT_EQ(crane.joints.front().Get(), &crane.gameObject());
  EXPECT_EQ(crane.joints.back().Get(), &hookObject);
  // The crane point at entry 0 has no body of its own, so the first link, or the hook when there
  // are no links, must hang from the helicopter's body. From there each entry becomes the expected
  // parent of the next.
  engine::Rigidbody* previous = heli.rb.Get();
  for (size_t i = 1; i < crane.joints.size(); ++i) {
    auto* joint = crane.joints[i]->GetComponent<engine::CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->ConnectedBody(), previous) << "entry " << i << " hangs from the one above";
    previous = crane.joints[i]->GetComponent<engine::Rigidbody>();
  }
  // Links start evenly down the line, half a metre apart.
  if (c.links > 1) EXPECT_NEAR(crane.joints[1]->transform().Position().y - crane.joints[2]->transform().Position().y,
                               0.5f, 1e-3f);
  // The line has a point for each entry, ends included. At 3.7 m that is 8, and the chain's share
  // of lift is 8 * 0.1 / 2.5 = 0.32.
  EXPECT_EQ(crane.line->PositionCount(), c.links + 2);
  // No body under the hook: only the chain's share of extra lift.
  EXPECT_NEAR(heli.additionalMass, static_cast<float>(c.links + 2) * 0.1f / 2.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Drops, CraneChainTest,
                         ::testing::Values(ChainCase{"UnderAMetre", 0.6f, 0}, ChainCase{"ThreePointSeven", 3.7f, 6},
                                           ChainCase{"FiveAndABit", 5.2f, 10}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct LiftCase {
  const char* name;
  float loadMass;
};

class CraneLiftTest : public ChinookCraneTest, public ::testing::WithParamInterface<LiftCase> {};

// Follows one load through its whole stay on the crane: hooked, hovering, winched up and dropped.
// Each stage starts from the state the one before left, so their order matters.
TEST_P(CraneLiftTest, AHangingLoadGetsLiftInProportionToItsMassAndRisesOnTheWinch) {
  const LiftCase& c = GetParam();
  Chinook& heli = Helicopter({0.0f, 12.0f, 0.0f});
  engine::GameObject& load = Box("Load", {0.0f, 7.0f, 0.0f}, Layers::Car, true, {2.0f, 1.0f, 2.0f});
  engine::Rigidbody& loadBody = *load.GetComponent<engine::Rigidbody>();
  loadBody.SetMass(c.loadMass);
  loadBody.SetUseGravity(false);  // held until the hook has it
  HookOn(heli);
  ASSERT_TRUE(Crane(heli).craneActive);
  // The hook's centre rests about 10.75 - 7.5 - 0.25 = 3 m down, right where four links become
  // six, so the number of entries is read and not assumed.
  const size_t entries = Crane(heli).joints.size();
  // The car adds 1.5 / 3 = 0.5 and the crate 6 / 3 = 2, each on top of the chain's share.
  EXPECT_NEAR(heli.additionalMass, c.loadMass / 3.0f + static_cast<float>(entries) * 0.1f / 2.5f, 1e-4f);
  loadBody.SetUseGravity(true);

  // Hovering with the load: the extra lift holds the pair up.
  Frames(60);
  // Heights are taken after a second of settling, so the jolt of the load's weight coming on does
  // not count as drift.
  const float heliStart = heli.transform().Position().y;
  const float loadStart = load.transform().Position().y;
  Frames(120);
  EXPECT_NEAR(heli.transform().Position().y, heliStart, 0.6f) << "neither sinking nor shooting up";

  // Two seconds on the winch close every link up by 0.2 m, capped at 0.05 apart.
  heli.ShootBStart();
  Frames(120);
  heli.ShootBStop();
  Frames(30);
  // The helicopter's own movement is taken off: a load up 1.4 under a helicopter up 0.2 has been
  // winched 1.2, and a pair that merely rises together scores nothing.
  const float shortened = load.transform().Position().y - loadStart - (heli.transform().Position().y - heliStart);
  EXPECT_GT(shortened, 1.0f) << "the load came up towards the helicopter";
  for (size_t i = 1; i < Crane(heli).joints.size(); ++i) {
    const auto* joint = Crane(heli).joints[i]->GetComponent<engine::CharacterJoint>();
    // The winch shortens a link by moving its connected anchor, so the anchor must no longer be
    // worked out automatically.
    EXPECT_FALSE(joint->AutoConfigureConnectedAnchor());
    // Anchors lie below the body above, so their y is negative and the longest link is the lowest
    // value. That is why LongestLink is the lower bound and ShortestLink the upper.
    EXPECT_GE(joint->ConnectedAnchor().y, ChinookCrane::LongestLink - 1e-5f);
    EXPECT_LE(joint->ConnectedAnchor().y, ChinookCrane::ShortestLink + 1e-5f);
  }

  // A again: the load drops, the chain and hook go, and the extra lift with them.
  heli.ShootA();
  // Frames have to pass before the removed parts read as gone.
  Frames(2);
  EXPECT_FALSE(Crane(heli).craneActive);
  EXPECT_TRUE(Crane(heli).joints.empty());
  EXPECT_EQ(Hook(heli), nullptr);
  EXPECT_EQ(heli.additionalMass, 0.0f);
  EXPECT_EQ(Crane(heli).line->PositionCount(), 0);
  const float dropFrom = load.transform().Position().y;
  Frames(30);
  // Free fall over these 30 frames is about 0.5 m, so 0.2 allows for a load still swinging or
  // rising when it was let go.
  EXPECT_LT(load.transform().Position().y, dropFrom - 0.2f) << "the load falls free";
}

INSTANTIATE_TEST_SUITE_P(Loads, CraneLiftTest,
                         ::testing::Values(LiftCase{"ACar", 1.5f}, LiftCase{"AHeavyCrate", 6.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The counterpart of the hovering check above: the same crate without the added lift must pull the
// helicopter down, which shows that the lift is what holds the pair up.
TEST_F(ChinookCraneTest, WithoutTheExtraLiftTheSameLoadDragsItDown) {
  Chinook& heli = Helicopter({0.0f, 12.0f, 0.0f});
  engine::GameObject& load = Box("Load", {0.0f, 7.0f, 0.0f}, Layers::Car, true, {2.0f, 1.0f, 2.0f});
  load.GetComponent<engine::Rigidbody>()->SetMass(6.0f);
  HookOn(heli);
  ASSERT_TRUE(Crane(heli).craneActive);
  const float start = heli.transform().Position().y;
  for (int i = 0; i < 180; ++i) {
    // Cleared before every step, so a value written during one step cannot help in the next.
    heli.additionalMass = 0.0f;
    Frames(1);
  }
  EXPECT_LT(heli.transform().Position().y, start - 1.0f);
}

TEST_F(ChinookCraneTest, ALoadThatIsDestroyedTakesTheExtraLiftWithIt) {
  Chinook& heli = Helicopter({0.0f, 10.0f, 0.0f});
  engine::GameObject& load = Box("Target", {0.0f, 4.0f, 0.0f}, Layers::Car, true, {2.0f, 1.0f, 2.0f});
  load.GetComponent<engine::Rigidbody>()->SetMass(3.0f);
  HookOn(heli);
  ASSERT_TRUE(Crane(heli).craneActive);
  // A load of 3 adds 3 / 3 = 1 and the chain a little more, so the total must be above 1 before
  // the load goes.
  ASSERT_GT(heli.additionalMass, 1.0f);
  World().Destroy(load);  // a car blown up into its wreck
  Frames(2);
  EXPECT_FALSE(Crane(heli).craneActive);
  EXPECT_EQ(heli.additionalMass, 0.0f);
  EXPECT_TRUE(Crane(heli).joints.empty());
}

TEST_F(ChinookCraneTest, RemovingTheHelicopterTakesItsChainAndHookWithIt) {
  Chinook& heli = Helicopter({0.0f, 10.0f, 0.0f});
  Box("Target", {0.0f, 4.0f, 0.0f}, Layers::Car, true, {2.0f, 1.0f, 2.0f});
  HookOn(heli);
  ASSERT_TRUE(Crane(heli).craneActive);
  // A copy of the list is kept because letting go empties the crane's own; these references then
  // read null for parts that are gone.
  std::vector<engine::Ref<engine::GameObject>> parts = Crane(heli).joints;
  heli.Deactivate();
  Frames(2);
  // Entry 0 is the crane point, a part of the helicopter itself, so the check starts with the
  // first thing hung from it.
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_EQ(parts[i].Get(), nullptr) << "entry " << i;
  // The menu must also let go, or it would go on steering a helicopter that has left.
  EXPECT_EQ(menu->window, 0);
  EXPECT_EQ(menu->controllable.Get(), nullptr);
}

TEST_F(ChinookCraneTest, PastTheEdgeItComesBackAtTheOtherWithItsLoad) {
  Chinook& heli = Helicopter({24.0f, 12.0f, 0.0f});
  engine::GameObject& load = Box("Load", {24.0f, 7.0f, 0.0f}, Layers::Car, true, {2.0f, 1.0f, 2.0f});
  // Without weight the load neither falls before the hook arrives nor pulls the helicopter down on
  // its way to the edge.
  load.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  HookOn(heli);
  ASSERT_TRUE(Crane(heli).craneActive);
  Joystick::movePos = {10.0f, 0.0f};
  bool wrapped = false;
  for (int i = 0; i < 120 && !wrapped; ++i) {
    Frames(1);
    // At about 5 m/s, two seconds cover some 10 m, so from x = 24 a negative x can only come from
    // the jump to the other side.
    wrapped = heli.transform().Position().x < 0.0f;
  }
  ASSERT_TRUE(wrapped);
  Joystick::movePos = engine::Vec2{0.0f};
  // Landing on or past the opposite edge would send it back again on a following frame; the 30
  // frames after this check that it does not.
  EXPECT_GT(heli.transform().Position().x, -Chinook::EdgeX) << "landed inside the edge, not flipped straight back";
  Frames(30);
  EXPECT_LT(heli.transform().Position().x, 0.0f) << "and stays on this side";
  EXPECT_TRUE(Crane(heli).craneActive) << "the chain held";
  // Still on its chain (about 5 m of it), swinging behind: not left 50 m away at the far edge.
  EXPECT_LT(glm::length(load.transform().Position() - heli.transform().Position()), 8.0f) << "the load came along";
}

TEST_F(ChinookCraneTest, SummonedInEveryCityItEarnsThePilotsLicenceCountingEachCityOnce) {
  CreateControllers();
  Game& game = World().CreateObject("Game").AddComponent<Game>();
  // These entries matter for their number: with three cities, indices 0 and 4 leave the licence
  // locked and the third different one, 7, opens it.
  for (const char* name : {"CityA", "CityB", "CityC"})
    game._cities.emplace_back(&engine::SceneManager::Templates().CreateObject(name));
  // The current city is static and would leak into later tests. The checks in between are all
  // EXPECTs, which do not return early, so the value is put back even when one fails.
  const int before = CityController::_currentCity;
  auto summonIn = [&](int city) {
    // The city has to be set first, as summoning the helicopter is what records it.
    CityController::_currentCity = city;
    Helicopter({0.0f, 10.0f, 0.0f});
  };
  summonIn(0);
  summonIn(0);
  EXPECT_EQ(AchievementsController::controller()->CitiesVisitedWithChinook.size(), 1u) << "the same city twice adds it once";
  summonIn(4);
  EXPECT_FALSE(Find(AchievementType::PILOTS_LICENSE).Unlocked());
  summonIn(7);
  EXPECT_EQ(AchievementsController::controller()->CitiesVisitedWithChinook.size(), 3u);
  EXPECT_TRUE(Find(AchievementType::PILOTS_LICENSE).Unlocked());
  CityController::_currentCity = before;
}

struct GoalCase {
  const char* name;
  int layer;
  bool unlocks;
};

class ChinookGoalTest : public ChinookCraneTest, public ::testing::WithParamInterface<GoalCase> {};

// The volume spans 7 to 9 and the hull's underside starts at 13, so at 5 m/s they meet after about
// 0.8 of the 2.5 seconds flown. Being a trigger, the volume does not stop the helicopter, which
// ends well below 9 in both cases.
TEST_P(ChinookGoalTest, FlyingIntoTheLayerFourGoalMakesItsPilotTheCaptain) {
  const GoalCase& c = GetParam();
  CreateControllers();
  Chinook& heli = Helicopter({0.0f, 14.0f, 0.0f});
  engine::GameObject& goal = World().CreateObject("Goal");
  goal.SetLayer(c.layer);
  goal.transform().SetPosition({0.0f, 8.0f, 0.0f});
  auto& box = goal.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({6.0f, 2.0f, 6.0f});
  Joystick::movePos = {0.0f, -10.0f};  // down at 5 m/s
  Frames(150);
  EXPECT_LT(heli.transform().Position().y, 9.0f) << "it came down into the volume";
  EXPECT_EQ(Find(AchievementType::I_AM_THE_CAPTAIN_NOW).Unlocked(), c.unlocks);
}

// The second case flies the same path through the same volume, so only the layer can make the
// difference.
INSTANTIATE_TEST_SUITE_P(Goals, ChinookGoalTest,
                         ::testing::Values(GoalCase{"TheGoal", Layers::HelicopterGoal, true},
                                           GoalCase{"AnyOtherTrigger", Layers::IgnoreRaycast, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
