// The black hole's pull over its life and what each pull does, the gravity beam's hold
// and its grabs, and the rocket's achievement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/airdefence/RocketBuilding.h"
#include "game/city/BuildingBlock.h"
#include "game/city/DebrisManager.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/terrain/TerrainDeform.h"
#include "game/terrain/TerrainModify.h"
#include "game/terrain/TerrainWater.h"
#include "game/weapons/balloons/Balloon.h"
#include "game/weapons/explosives/Fireball.h"
#include "game/weapons/gravity/BlackHole.h"
#include "game/weapons/gravity/GravityBeam.h"
#include "game/weapons/gravity/GravityWeapon.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

// Steps a small physics world through the black hole, the gravity beam and the rocket, then reads
// velocities, hit points, pool state and achievements. The hole tests store a settings record,
// take a hole from the pool and fire it. Several then overwrite its force and swallowing distance
// and call FindBlocks directly, so that one pull has exact numbers. The beam tests press, hold and
// release as a player does, except the grab cases, which call FireBeam themselves. The weapon
// settings are global, so the fixture clears them before and after each test.
constexpr float Step = 0.02f;
// Seconds a test hole lives. At 0.02 s a step this makes 250 steps, the number the lifetime test
// counts on.
constexpr float Length = 5.0f;
// Every layer bit except the ground's, so that neither the hole nor the beam acts on the terrain.
constexpr int AllButGround = ~Layers::Mask(Layers::Ground);
/// The centre of the 800 x 600 screen: world (0, 0) for the test camera.
const engine::Vec2 Centre{400.0f, 300.0f};

class GravityTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // The registry has to exist before a hole pulls a building piece, because the swallowing test
    // looks the piece up through DebrisManager::Instance.
    World().CreateObject("DebrisManager").AddComponent<DebrisManager>();
    Game::WeaponSettings = {};
  }
  void TearDown() override {
    Game::WeaponSettings = {};
    WeaponTest::TearDown();
  }
  void OneStep() { Frames(1, Step); }

  // The template lives in the template scene, apart from the World that the tests search and step.
  // The pool supplies the hole that is actually fired.
  BlackHole& HoleTemplate() {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("BlackHole");
    auto& hole = go.AddComponent<BlackHole>();
    hole._effectLayerMask = AllButGround;
    hole._length = Length;
    return hole;
  }
  /// A hole fired at the centre of the screen with the given record.
  BlackHole& FireHole(const BlackHoleSettings& record) {
    // The record goes in before the hole is created and fired, because the hole takes its
    // strengths from it. The second value is the greatest force.
    Game::WeaponSettings.BlackHoleSettings = record;
    CameraWithInput();
    BlackHole& hole = *pool->NewObject(HoleTemplate(), Vec3{0.0f}, engine::QuatIdentity);
    // Aiming at the centre puts the hole at the world origin, so an object's coordinates in the
    // tests also give its distance from the hole.
    PointerTo(Centre);
    hole.FireWeapon(*input);
    return hole;
  }
};

// Seconds of life left, and the share of the greatest force expected at that moment.
struct PullCase {
  float remaining;
  float share;
};

class PullCurveTest : public ::testing::TestWithParam<PullCase> {};

// The curve is a triangle over the lifetime. With 4.98 s of 5 left, 0.02 s have passed out of a
// rise of 2.5 s, which gives 0.008. With 1.25 s left the fall is half done, which gives 0.5.
TEST_P(PullCurveTest, PullRisesToItsPeakAtHalfTimeAndFadesToNothing) {
  EXPECT_NEAR(BlackHole::PullShare(GetParam().remaining, Length), GetParam().share, 1e-5f);
}

// The cases mirror each other around 2.5 s, with one step from either end included. Zero and
// negative time left must both give no pull, not a negative one that would push.
INSTANTIATE_TEST_SUITE_P(Lifetime, PullCurveTest,
                         ::testing::Values(PullCase{5.0f, 0.0f}, PullCase{4.98f, 0.008f}, PullCase{3.75f, 0.5f},
                                           PullCase{2.5f, 1.0f}, PullCase{1.25f, 0.5f}, PullCase{0.02f, 0.008f},
                                           PullCase{0.0f, 0.0f}, PullCase{-0.5f, 0.0f}));

TEST_F(GravityTest, AFiredHoleFollowsItsCurveShakesTheCameraAndClosesWithTheCameraBack) {
  BlackHole& hole = FireHole({6.0f, 20.0f, 1.0f});
  const Vec3 rest = input->Camera()->transform().LocalPosition();
  EXPECT_EQ(hole.transform().Position(), Vec3(0.0f, 0.0f, 0.0f));

  OneStep();
  // The first pull is taken with the whole lifetime still left. Had one step been subtracted
  // beforehand, the force would be 0.008 x 20 = 0.16 and miss this bound.
  EXPECT_LT(hole.Force, 0.01f) << "the first pull is almost nothing";
  float peak = 0.0f, peakTremor = 0.0f;
  // Counting starts at 1 because one step has already run, so 250 steps, or 5 s, have passed when
  // the loop ends.
  for (int i = 1; i < 250; ++i) {
    OneStep();
    peak = std::max(peak, hole.Force);
    peakTremor = std::max(peakTremor, glm::distance(rest, input->Camera()->transform().LocalPosition()));
  }
  // One step changes the force by 0.16, so the tolerance is slightly more than a single step.
  EXPECT_NEAR(peak, 20.0f, 0.2f);
  EXPECT_LT(hole.Force, 0.2f) << "the last pull fades to almost nothing";
  EXPECT_GT(peakTremor, 0.02f);
  // For a lifetime of 5 s the limit is 0.125 units.
  EXPECT_LE(peakTremor, Length / 40.0f + 1e-4f) << "the tremor peaks at a fortieth of the lifetime";
  EXPECT_FALSE(hole.InPool());

  OneStep();
  OneStep();
  EXPECT_TRUE(hole.InPool());
  // Compared exactly: the tremor must put the camera back where it was, or each hole would leave
  // it a little displaced.
  EXPECT_EQ(input->Camera()->transform().LocalPosition(), rest);
}

TEST_F(GravityTest, WithoutARecordTheTemplateStrengthsServe) {
  CameraWithInput();
  // Fired by hand, since FireHole would store a record and the defaults would not be used.
  BlackHole& hole = *pool->NewObject(HoleTemplate(), Vec3{0.0f}, engine::QuatIdentity);
  PointerTo(Centre);
  hole.FireWeapon(*input);
  EXPECT_EQ(hole.EffectRadius, hole.DefaultEffectRadius());
  EXPECT_EQ(hole._maxForce, hole.DefaultForce());
  EXPECT_EQ(hole._maxDestroyDistance, hole.DefaultDestroyDistance());
}

TEST_F(GravityTest, ABalloonCloseToTheHoleLosesHitPointsFasterThanADistantOne) {
  BlackHole& hole = FireHole({6.0f, 10.0f, 0.5f});
  // A hole that has just fired hardly pulls, so the test sets the force itself. The swallowing
  // distance stays below 1, or the near balloon would vanish instead of losing hit points.
  hole.Force = 10.0f;
  hole.DestroyDistance = 0.5f;
  Balloon& near = Box("Near", {1.0f, 0.0f, 0.0f}, Layers::Balloon).AddComponent<Balloon>();
  Balloon& far = Box("Far", {0.0f, 4.0f, 0.0f}, Layers::Balloon).AddComponent<Balloon>();
  hole.FindBlocks();
  // Force / d x step x 2.
  EXPECT_NEAR(near.hp, 10.0f - 10.0f / 1.0f * Step * 2.0f, 1e-4f);
  // From 10 hit points the near balloon drops to 9.6 and the far one to 9.9: four times the
  // distance, a quarter of the loss.
  EXPECT_NEAR(far.hp, 10.0f - 10.0f / 4.0f * Step * 2.0f, 1e-4f);
}

struct BlockCase {
  const char* name;
  float distance;
  bool crumbles;
};

class BlackHoleBlockTest : public GravityTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlackHoleBlockTest, ABlockCrumblesOnlyWhileThePullBeatsItsDistance) {
  const BlockCase& c = GetParam();
  BlackHole& hole = FireHole({6.0f, 3.0f, 0.25f});
  hole.Force = 3.0f;
  engine::GameObject& storey = Box("Storey", {c.distance, 0.0f, 0.0f}, Layers::BuildingBlock);
  // Forces do not move a kinematic body, so the storey keeps the distance of its case through all
  // the pulls.
  storey.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  BuildingBlock& block = storey.AddComponent<BuildingBlock>();
  // One pull in three shatters outright; thirty pulls leave no real doubt.
  for (int i = 0; i < 30 && !block._shattered; ++i) hole.FindBlocks();
  // Thirty misses in a row at one chance in three happen about five times in a million.
  EXPECT_EQ(block._shattered, c.crumbles);
  if (!c.crumbles) { EXPECT_EQ(block.HP_, 100) << "not even worn"; }
}

// The force is 3, so a block at 2 lies inside the pull and one at 4 outside it. Both are well
// beyond the swallowing distance.
INSTANTIATE_TEST_SUITE_P(Distances, BlackHoleBlockTest,
                         ::testing::Values(BlockCase{"Close", 2.0f, true}, BlockCase{"BeyondThePull", 4.0f, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GravityTest, WhatComesWithinTheSwallowingDistanceVanishesWithTheEffectTheRestIsPulledIn) {
  BlackHole& hole = FireHole({6.0f, 10.0f, 1.0f});
  engine::GameObject& effectObject = engine::SceneManager::Templates().CreateObject("Swallowed");
  GfxEffect& effect = effectObject.AddComponent<GfxEffect>();
  // The effects are counted one step later, so they must not have been recycled by then.
  effect._timeBeforeRecycle = -1.0f;
  hole._destroyEffect = &effect;
  hole.Force = 10.0f;
  hole.DestroyDistance = 1.0f;

  // Held through Ref, which turns false once the object is gone; a plain reference would dangle
  // here. The centre is about 0.71 from the hole, within the swallowing distance of 1.
  engine::Ref<engine::GameObject> close = &Box("Close", {0.5f, 0.5f, 0.0f}, Layers::Default);
  engine::Ref<engine::GameObject> car = &Box("Car", {0.0f, -0.8f, 0.0f}, Layers::Car);
  engine::GameObject& piece = Box("Piece", {4.0f, 0.0f, 0.0f}, Layers::BuildingPiece);
  engine::GameObject& crate = Box("Crate", {0.0f, 3.0f, 0.0f}, Layers::Default);
  hole.FindBlocks();
  // The step turns the pull into velocity and completes the removals. The hole's own pull during
  // it is still almost nothing, so the speeds come from the direct call alone.
  OneStep();

  EXPECT_FALSE(close) << "swallowed";
  EXPECT_FALSE(car) << "swallowed, whatever its layer";
  EXPECT_EQ(World().FindObjectsOfType<GfxEffect>().size(), 2u) << "one effect for each";
  // One pull is an acceleration of Force towards the hole for one step, whatever the mass.
  EXPECT_NEAR(piece.GetComponent<engine::Rigidbody>()->Velocity().x, -10.0f * Step, 1e-4f);
  // Both bodies reach 0.2 units a second although one is 4 away and the other 3: unlike the damage
  // to balloons, this pull does not weaken with distance.
  EXPECT_NEAR(crate.GetComponent<engine::Rigidbody>()->Velocity().y, -10.0f * Step, 1e-4f);
  EXPECT_TRUE(DebrisManager::Instance->_buildingPieces.count(&piece)) << "a piece joins the registry";
}

TEST_F(GravityTest, AnOpenHoleDrainsTheWaterWithinItsRange) {
  BlackHole& hole = FireHole({6.0f, 10.0f, 1.0f});
  // Makes a fresh mesh of five points from x = -20 to 20 on each call, so the ground and the water
  // do not share vertices or colours.
  auto strip = [] {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = -2; i <= 2; ++i) {
      mesh->vertices.push_back({static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
      mesh->colors.push_back(engine::Color(1.0f, 0.0f, 0.0f));
    }
    return mesh;
  };
  World().BeginBuild();
  engine::GameObject& ground = World().CreateObject("Ground");
  ground.AddComponent<engine::MeshRenderer>().mesh = strip();
  ground.AddComponent<TerrainDeform>();
  engine::GameObject& waterObject = World().CreateObject("Water", &ground.transform());
  waterObject.AddComponent<engine::MeshRenderer>().mesh = strip();
  auto& water = waterObject.AddComponent<TerrainWater>();
  ground.AddComponent<TerrainModify>();
  World().EndBuild();
  water.WaterActivate();
  // Stops the test here if the water has no points, because the loop below would then check
  // nothing and still pass.
  ASSERT_EQ(water.pointLenth, 5);

  // Ten direct calls stay far inside the first half of the hole's life, which is 125 steps.
  for (int i = 0; i < 10; ++i) hole.FixedUpdate();
  // The first half drains 12 units either side: the points at 0 and +-10, not those at +-20.
  for (int i = 0; i < water.pointLenth; ++i) {
    const float x = water.PointVertex(i).x;
    const float pulled = water.densityAttractions[static_cast<size_t>(i)];
    if (std::abs(x) < 12.0f)
      EXPECT_GT(pulled, 0.0f) << "point at x = " << x;
    else
      EXPECT_EQ(pulled, 0.0f) << "point at x = " << x;
  }
}

class GravityBeamTest : public GravityTest {
 protected:
  void SetUp() override {
    GravityTest::SetUp();
    CameraWithInput();
    engine::GameObject& go = World().CreateObject("GravityBeam");
    auto& vortex = go.AddComponent<engine::ParticleSystem>();
    // The vortex must not play by itself, so that the beam starts out inactive and only a press
    // turns it on.
    vortex.playOnAwake = false;
    vortex.Stop();
    beam = &go.AddComponent<GravityBeam>();
    beam->_gravityBeam = go.GetComponent<engine::ParticleSystem>();
    beam->_selectableLayers = AllButGround;
    engine::GameObject& weaponObject = engine::SceneManager::Templates().CreateObject("GravityBeamWeapon");
    weapon = &weaponObject.AddComponent<GravityWeapon>();
    // Without a cool-down, no press in these tests can be refused for coming too soon.
    weapon->_fireCoolDownTime = 0.0f;
    Select(*weapon);
  }
  engine::Rigidbody& Crate(const Vec3& at) {
    return *Box("Crate", at, Layers::Default).GetComponent<engine::Rigidbody>();
  }

  GravityBeam* beam = nullptr;
  GravityWeapon* weapon = nullptr;
};

TEST_F(GravityBeamTest, TheBeamPullsOnlyWhileHeldAndOnlyAfterItsDelay) {
  // The crate lies 1.5 units below the spot the beam is aimed at, so a pull shows as a positive y
  // velocity.
  engine::Rigidbody& crate = Crate({0.0f, -1.5f, 0.0f});
  Press(Centre);
  EXPECT_TRUE(beam->IsActive());
  // Within the first 0.2 s the beam holds but does not pull yet.
  for (int i = 0; i < 6; ++i) PointerTo(Centre);
  EXPECT_EQ(crate.Velocity(), Vec3(0.0f));
  for (int i = 0; i < 10; ++i) PointerTo(Centre);
  EXPECT_GT(crate.Velocity().y, 4.0f) << "drawn up towards the beam at 5 units a second";

  Release(Centre);
  EXPECT_FALSE(beam->IsActive());
  // The crate would otherwise keep the speed from the hold, so it is stopped first; any later
  // movement must then come from a new pull.
  crate.SetVelocity(Vec3{0.0f});
  for (int i = 0; i < 20; ++i) PointerTo(Centre);
  EXPECT_EQ(crate.Velocity(), Vec3(0.0f)) << "released: nothing pulls";
  EXPECT_TRUE(World().FindObjectsOfType<GravityWeapon>().empty()) << "the weapon went back to the pool";
}

TEST_F(GravityBeamTest, AHeldBeamKeepsTheCameraStill) {
  EXPECT_FALSE(input->IsProcessing());
  Press(Centre);
  PointerTo(Centre + engine::Vec2{80.0f, 60.0f});
  EXPECT_TRUE(input->IsProcessing()) << "the camera drag waits while the beam is held";
  Release(Centre);
  EXPECT_FALSE(input->IsProcessing());
}

TEST_F(GravityBeamTest, ATapShorterThanTheDelayStillGrabsOnceAtRelease) {
  engine::Rigidbody& crate = Crate({0.0f, -1.5f, 0.0f});
  Press(Centre);
  Release(Centre);
  EXPECT_FALSE(beam->IsActive());
  // A quick tap gives the full pull speed, not a share of it for the short hold.
  EXPECT_NEAR(glm::length(crate.Velocity()), GravityBeam::PullSpeed, 1e-3f);
  EXPECT_GT(crate.Velocity().y, 0.0f);
}

TEST_F(GravityBeamTest, AnEarlierPressNeverSwitchesOffTheBeamOfALaterOne) {
  Press(Centre);
  GravityWeapon* first = nullptr;
  for (GravityWeapon* w : World().FindObjectsOfType<GravityWeapon>()) first = w;
  ASSERT_NE(first, nullptr);
  // Each activation raises this number. The release of the first press must leave the beam alone
  // once a newer activation has taken over.
  const int firstActivation = beam->_activation;
  beam->Activate(Vec3{0.0f});  // a second hold started meanwhile
  Release(Centre);
  EXPECT_TRUE(first->InPool());
  EXPECT_TRUE(beam->IsActive()) << "the later hold keeps its beam";
  EXPECT_GT(beam->_activation, firstActivation);
}

struct GrabCase {
  const char* name;
  bool fireball;
  bool rocket;
};

class GravityGrabTest : public GravityBeamTest, public ::testing::WithParamInterface<GrabCase> {};

TEST_P(GravityGrabTest, WhatTheBeamGrabsIsMarked) {
  const GrabCase& c = GetParam();
  CreateControllers();
  engine::GameObject& go = Box("Grabbed", {0.0f, 1.0f, 0.0f}, 6);
  if (c.fireball) go.AddComponent<Fireball>();
  RocketBuilding* rocket = c.rocket ? &go.AddComponent<RocketBuilding>() : nullptr;
  beam->transform().SetPosition(Vec3{0.0f});
  // Called directly to skip the press and the delay, so that a single grab is tested.
  beam->FireBeam();
  // Checked in all three cases, so a rocket or a plain crate that unlocked the achievement would
  // also fail.
  EXPECT_EQ(Find(AchievementType::HOT_POCKET).Unlocked(), c.fireball);
  if (rocket) { EXPECT_TRUE(rocket->GravityGrabbed); }
}

INSTANTIATE_TEST_SUITE_P(Bodies, GravityGrabTest,
                         ::testing::Values(GrabCase{"Fireball", true, false}, GrabCase{"Rocket", false, true},
                                           GrabCase{"Crate", false, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct RocketCase {
  const char* name;
  bool grabbed;
  bool unlocked;
};

class RocketTest : public GravityTest, public ::testing::WithParamInterface<RocketCase> {};

TEST_P(RocketTest, OnlyAGrabbedRocketCarriedOutOfSightUnlocksBlastOff) {
  const RocketCase& c = GetParam();
  CreateControllers();
  CameraWithInput();
  engine::GameObject& go = World().CreateObject("Rocket");
  auto mesh = std::make_shared<engine::Mesh>();
  // A real triangle gives the renderer some extent, without which being in or out of sight would
  // mean little.
  mesh->vertices = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
  mesh->Triangles() = {0, 1, 2};
  go.AddComponent<engine::MeshRenderer>().mesh = mesh;
  RocketBuilding& rocket = go.AddComponent<RocketBuilding>();
  rocket.GravityGrabbed = c.grabbed;
  // Even a grabbed rocket must not unlock anything while it is still in view.
  Frames(2);
  EXPECT_FALSE(Find(AchievementType::BLAST_OFF).Unlocked());
  go.transform().SetPosition({0.0f, 500.0f, 0.0f});
  Frames(2);
  EXPECT_EQ(Find(AchievementType::BLAST_OFF).Unlocked(), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(Flights, RocketTest,
                         ::testing::Values(RocketCase{"Grabbed", true, true}, RocketCase{"LeftAlone", false, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
