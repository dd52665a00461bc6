// The storms: what acid-rain drops do by chance, the hurricane's gusts, the lightning's
// column and bolt, and the tornado's wander, swallowing and pull window. Saucers are
// reached through FlyingSaucerMarker, here a recording double.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/airdefence/SAMSite.h"
#include "game/city/BuildingBlock.h"
#include "game/city/DebrisManager.h"
#include "game/core/FlyingSaucerMarker.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/terrain/SkyChanger.h"
#include "game/traffic/Car.h"
#include "game/weapons/balloons/Balloon.h"
#include "game/weapons/storms/AcidRain.h"
#include "game/weapons/storms/Hurricane.h"
#include "game/weapons/storms/Lightning.h"
#include "game/weapons/storms/LightningWeapon.h"
#include "game/weapons/storms/Tornado.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

// Equal to the fixed physics step set by the spine fixture, so one frame of this length is one
// physics step and 50 of them make a second.
constexpr float Step = 0.02f;
// Every layer bit except the ground's, so the storms under test affect whatever a test places but
// not the ground.
constexpr int AllButGround = ~Layers::Mask(Layers::Ground);
// The middle of an 800 by 600 screen, which the pointer helpers below treat as world x = 0.
const engine::Vec2 Centre{400.0f, 300.0f};

/// Stands in for a flying saucer: writes down what the storms asked of it.
class RecordingSaucer final : public engine::Behaviour, public FlyingSaucerMarker {
 public:
  // Decides which call a test expects from acid rain: DestroyUFO for a steerable saucer,
  // UFOBlasted for any other.
  bool controllable = false;
  int destroyed = 0;
  std::vector<Vec3> blastedAt;
  // Kept apart from blastedAt because the storms use different calls: rain reports through
  // UFOBlasted, lightning through Blasted.
  std::vector<Vec3> hullHitsAt;
  bool IsControllable() const override { return controllable; }
  void DestroyUFO() override { ++destroyed; }
  void UFOBlasted(const Vec3& pos) override { blastedAt.push_back(pos); }
  void Blasted(const Vec3& pos) override { hullHitsAt.push_back(pos); }
};

class StormsTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    World().CreateObject("DebrisManager").AddComponent<DebrisManager>();
    // The weapon settings and the sky's flash values are static, so one test's storm would
    // otherwise show up in the next test's checks.
    Game::WeaponSettings = {};
    SkyChanger::_lightIntensityAdd = 0.0f;
    SkyChanger::_lightningFlash = false;
  }
  void TearDown() override {
    Game::WeaponSettings = {};
    WeaponTest::TearDown();
  }
  void OneStep() { Frames(1, Step); }
  /// An intact storey on layer 10, without a pre-broken copy.
  BuildingBlock& Block(const Vec3& at, const Vec3& size = Vec3{0.5f}) {
    engine::GameObject& go = Box("Storey", at, Layers::BuildingBlock, true, size);
    // A kinematic body is not moved by forces, so the storey stays where the test put it until it
    // is shattered.
    go.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return go.AddComponent<BuildingBlock>();
  }
  GfxEffect& EffectTemplate(const std::string& name) {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject(name);
    auto& effect = go.AddComponent<GfxEffect>();
    effect._timeBeforeRecycle = -1.0f;
    return effect;
  }
  AcidRain& Rain() {
    engine::GameObject& go = World().CreateObject("AcidRain");
    return go.AddComponent<AcidRain>();
  }
};

// Acid rain ---------------------------------------------------------------------------

TEST_F(StormsTest, ARainHitReportingThreeDropsOnOneBalloonTakesFifteenHitPoints) {
  Balloon& balloon = Box("Balloon", Vec3{0.0f}, Layers::Balloon).AddComponent<Balloon>();
  balloon.hp = 40.0f;
  // Three drops at 5 hit points each take 15, so 40 becomes 25. Balloons take fixed damage, unlike
  // the targets of the chance test below.
  Rain().Drench(balloon.gameObject(), 3);
  EXPECT_FLOAT_EQ(balloon.hp, 25.0f);
}

struct ChanceCase {
  const char* name;
  // Expected fraction of single drops that damage the target, between 0 and 1.
  double share;
};

class RainChanceTest : public StormsTest, public ::testing::WithParamInterface<ChanceCase> {};

// Each drop draws its own chance; over 600 single drops the seeded generator lands close
// to the designed share.
TEST_P(RainChanceTest, EachDropDamagesByChance) {
  const ChanceCase& c = GetParam();
  const std::string kind = c.name;
  AcidRain& rain = Rain();
  // With 600 drops a share of 0.49 means about 294 hits, with a standard deviation near 0.02. The
  // tolerance of 0.06, or 36 hits, is about three times that, and the seeded generator keeps the
  // result repeatable.
  constexpr int Drops = 600;
  int damaged = 0;
  for (int i = 0; i < Drops; ++i) {
    if (kind == "Block") {
      // Every drop gets a new target, since one already broken could not show a second hit. The
      // targets stand 2 units apart along x.
      BuildingBlock& block = Block({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
      rain.Drench(block.gameObject(), 1);
      damaged += block._shattered ? 1 : 0;
    } else if (kind == "Saucer" || kind == "SteerableSaucer") {
      engine::GameObject& go = Box("Saucer", {static_cast<float>(i) * 2.0f, 0.0f, 0.0f}, Layers::Aircraft);
      auto& saucer = go.AddComponent<RecordingSaucer>();
      saucer.controllable = kind == "SteerableSaucer";
      rain.Drench(go, 1);
      // Adds both kinds of call, so a hit counts whichever way it is reported; the checks below
      // then make sure the wrong kind was not used.
      damaged += saucer.destroyed + static_cast<int>(saucer.blastedAt.size());
      if (saucer.controllable) EXPECT_TRUE(saucer.blastedAt.empty());
      else EXPECT_EQ(saucer.destroyed, 0);
    } else {
      engine::GameObject& go = Box("Crate", {static_cast<float>(i) * 2.0f, 0.0f, 0.0f}, Layers::Default);
      rain.Drench(go, 1);
      // No frame runs inside the loop, so a dissolved crate is marked for destruction but can
      // still be read here.
      damaged += go.IsDestroying() ? 1 : 0;
    }
  }
  EXPECT_NEAR(static_cast<double>(damaged) / Drops, c.share, 0.06) << damaged << " of " << Drops;
}

INSTANTIATE_TEST_SUITE_P(Targets, RainChanceTest,
                         ::testing::Values(ChanceCase{"Block", 0.49}, ChanceCase{"Saucer", 0.19},
                                           ChanceCase{"SteerableSaucer", 0.19}, ChanceCase{"Crate", 0.49}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(StormsTest, RainKnocksCarsDestroysSamSitesAndShowsDebrisWhereABodyDissolves) {
  AcidRain& rain = Rain();
  // The template sits in the template scene, so the count of effects in the world at the end
  // covers what the rain spawned and not the template.
  rain._debrisPsTemplate = &EffectTemplate("Fizz");
  engine::GameObject& carObject = Box("Car", Vec3{0.0f}, Layers::Car);
  Car& car = carObject.AddComponent<Car>();
  // Read before the rain, so the check holds whatever a car's starting hit points are.
  const float hp = car._hp;
  rain.Drench(carObject, 2);
  EXPECT_FLOAT_EQ(car._hp, hp - 2.0f) << "a knock of 1 per drop, never dissolved";
  EXPECT_FALSE(carObject.IsDestroying());

  engine::GameObject& siteObject = Box("SAMSite", {5.0f, 0.0f, 0.0f}, Layers::SAMSite, false);
  SAMSite& site = siteObject.AddComponent<SAMSite>();
  rain.Drench(siteObject, 1);
  EXPECT_FALSE(site.alive);

  // A crate under a downpour dissolves on some drop, with one fizz and no more.
  engine::GameObject& crate = Box("Crate", {10.0f, 0.0f, 0.0f}, Layers::Default);
  // At about 0.49 a drop, the chance that all 20 spare the crate is 0.51 to the power 20, roughly
  // one in 700,000.
  rain.Drench(crate, 20);
  EXPECT_TRUE(crate.IsDestroying());
  // The car and the SAM site were drenched in the same world, so a count of one also shows that
  // neither of them left a fizz.
  EXPECT_EQ(World().FindObjectsOfType<GfxEffect>().size(), 1u);
}

TEST_F(StormsTest, FallingDropsReachTheRainThroughTheirHits) {
  CameraWithInput();
  // The balloon is 4 by 4 across under a 2 by 2 emitter, so drops falling straight down cannot
  // miss it. Its top is at y = 0.5, which a drop from y = 5 at 10 units a second reaches in 0.45
  // s, well within its 2 s lifetime.
  Balloon& balloon = Box("Balloon", Vec3{0.0f}, Layers::Balloon, true, {4.0f, 1.0f, 4.0f}).AddComponent<Balloon>();
  balloon.gameObject().GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  // At 5 hit points a drop it would take 200 drops to use these up, so the balloon outlasts the
  // run.
  balloon.hp = 1000.0f;
  engine::GameObject& go = World().CreateObject("AcidRain");
  go.transform().SetPosition({0.0f, 5.0f, 0.0f});
  auto& drops = go.AddComponent<engine::ParticleSystem>();
  drops.shape = engine::ParticleSystem::ShapeType::Box;
  drops.boxSize = {2.0f, 2.0f, 0.0f};
  drops.shapeRotation = {90.0f, 0.0f, 0.0f};  // straight down
  drops.startSpeed = 10.0f;
  drops.startLifetime = 2.0f;
  drops.rateOverTime = 60.0f;
  drops.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  drops.collisionEnabled = true;
  drops.lifetimeLoss = 1.0f;
  AcidRain& rain = go.AddComponent<AcidRain>();
  rain.rainParticles = &drops;
  Frames(60);
  EXPECT_LT(balloon.hp, 1000.0f);
  // Whole numbers of this size are exact in a float, so the remainder can be compared with zero
  // directly.
  EXPECT_EQ(std::fmod(1000.0f - balloon.hp, 5.0f), 0.0f) << "5 hit points a drop";
}

// Hurricane ---------------------------------------------------------------------------

class HurricaneTest : public StormsTest {
 protected:
  // Sets up the camera first, then builds a template and returns a copy taken from the pool,
  // because the tests follow the storm until it goes back there.
  Hurricane& Storm(bool orthographic) {
    CameraWithInput(orthographic);
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("Hurricane");
    auto& storm = go.AddComponent<Hurricane>();
    storm._effectLayerMask = AllButGround;
    storm._effectRadius = 3.0f;
    storm._length = 5.0f;
    return *pool->NewObject(storm, Vec3{0.0f}, engine::QuatIdentity);
  }
};

TEST_F(HurricaneTest, FiredInEitherViewItStandsOverTheCityWhereverThePlayerTouched) {
  for (const bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "side view" : "3D view");
    Hurricane& storm = Storm(orthographic);
    Box("Ground", {0.0f, 0.0f, 5.0f}, 12, false, {400.0f, 400.0f, 1.0f});
    // A touch far from the screen's centre, so a storm that followed the pointer would miss the
    // fixed position checked below.
    PointerTo({700.0f, 100.0f});
    storm.FireWeapon(*input);
    EXPECT_EQ(storm.transform().Position(), Hurricane::StormPosition);
    EXPECT_FALSE(storm.InPool());
    // Clearing the world removes the pool as well, so a new one is made for the second view; Storm
    // sets up the camera again.
    World().Clear(false);
    pool = &World().CreateObject("PoolManager").AddComponent<PoolManager>();
  }
}

TEST_F(HurricaneTest, GustsBlowAlongPlusXOnlyFromTheFirstSecondUntilTheEnd) {
  // The record must be filled before the storm is fired, as the check after firing expects its
  // force of 50.
  Game::WeaponSettings.HurricaneSettings = HurricaneSettings{50.0f};
  Hurricane& storm = Storm(true);
  engine::Physics::IgnoreLayerCollision(0, 0);  // crates driven into each other would bounce
  PointerTo(Centre);
  storm.FireWeapon(*input);
  EXPECT_EQ(storm.Force, 50.0f) << "the record's force";
  // A wide row of crates at the storm's height, so every gust finds some.
  std::vector<engine::Rigidbody*> crates;
  // The row runs from -24 to 24. Gusts strike between -20 and 19 with a radius of 3, reaching -23
  // to 22, so even the outermost gust has crates around it.
  for (int x = -24; x <= 24; x += 2)
    crates.push_back(Box("Crate", {static_cast<float>(x), Hurricane::StormPosition.y, 0.0f}, 0).GetComponent<engine::Rigidbody>());
  auto moved = [&] {
    float most = 0.0f;
    for (engine::Rigidbody* c : crates) most = std::max(most, glm::length(c->Velocity()));
    return most;
  };
  for (int i = 0; i < 45; ++i) OneStep();  // 0.9 s: calm
  EXPECT_EQ(moved(), 0.0f);
  float minAttack = 1e9f, maxAttack = -1e9f;
  // 220 steps are 4.4 s, which with the 0.9 s of calm makes 5.3 s, just past the storm's length of
  // 5. The loop stops once the storm is pooled, before its strike point is read again.
  for (int i = 0; i < 220; ++i) {
    OneStep();
    if (storm.InPool()) break;
    minAttack = std::min(minAttack, storm._attackPoint.x);
    maxAttack = std::max(maxAttack, storm._attackPoint.x);
  }
  EXPECT_TRUE(storm.InPool()) << "back to the pool after its length";
  EXPECT_GT(moved(), 0.0f);
  for (engine::Rigidbody* c : crates) {
    EXPECT_GE(c->Velocity().x, 0.0f);
    EXPECT_NEAR(c->Velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(c->Velocity().z, 0.0f, 1e-4f);
  }
  // The first pair of checks holds the strikes to their range; the second pair needs some beyond
  // 10 on both sides, so gusts bunched in the middle would fail.
  EXPECT_GE(minAttack, -20.0f);
  EXPECT_LE(maxAttack, 19.0f);
  EXPECT_LT(minAttack, -10.0f) << "gusts strike across the city";
  EXPECT_GT(maxAttack, 10.0f);
}

// Lightning ---------------------------------------------------------------------------

class LightningTest : public StormsTest {
 protected:
  static constexpr float Height = 40.0f;
  // Builds a lightning in the world with one line for the bolt and one for each branch. Beam 0 is
  // the bolt and the branches follow from index 1.
  Lightning& Bolt(int branches = 2) {
    engine::GameObject& go = World().CreateObject("Lightning");
    go.transform().SetPosition({0.0f, Height, 0.0f});
    auto& lightning = go.AddComponent<Lightning>();
    for (int i = 0; i <= branches; ++i)
      lightning._beams.emplace_back(&World().CreateObject("Beam", &go.transform()).AddComponent<engine::LineRenderer>());
    // Called by hand once the beams are in the list, because they were added after the component
    // itself.
    lightning.Awake();
    return lightning;
  }
};

struct ColumnCase {
  const char* name;
  Vec3 offset;  // from the column's centre, 12.5 below the lightning
  bool hit;
};

class LightningColumnTest : public LightningTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(LightningColumnTest, TheColumnIsOneBySixtyBySixUnitsCentredTwelveAndAHalfBelow) {
  const ColumnCase& c = GetParam();
  Lightning& lightning = Bolt();
  // The centre lies at 40 - 12.5 = 27.5. A column of 1 by 60 by 6 then spans x from -0.5 to 0.5, y
  // from -2.5 to 57.5 and z from -3 to 3.
  const Vec3 centre{0.0f, Height - 12.5f, 0.0f};
  // A block of 0.1 barely widens the edges: at x = 0.7 it still clears the 0.5 limit, and at 0.4
  // it is well inside.
  BuildingBlock& block = Block(centre + c.offset, Vec3{0.1f});
  lightning.FireWeapon(0.0f, 0.0f);
  EXPECT_EQ(block._shattered, c.hit);
}

INSTANTIATE_TEST_SUITE_P(Edges, LightningColumnTest,
                         ::testing::Values(ColumnCase{"Centre", {0.0f, 0.0f, 0.0f}, true},
                                           ColumnCase{"InsideX", {0.4f, 0.0f, 0.0f}, true},
                                           ColumnCase{"OutsideX", {0.7f, 0.0f, 0.0f}, false},
                                           ColumnCase{"InsideZ", {0.0f, 0.0f, 2.9f}, true},
                                           ColumnCase{"OutsideZ", {0.0f, 0.0f, 3.2f}, false},
                                           ColumnCase{"NearTheTop", {0.0f, 29.9f, 0.0f}, true},
                                           ColumnCase{"AboveTheTop", {0.0f, 30.2f, 0.0f}, false},
                                           ColumnCase{"NearTheBottom", {0.0f, -29.9f, 0.0f}, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LightningTest, AStrikeThrowsTheColumnTwiceHitsSaucersTwiceAndFlashesTheSkyWhite) {
  Lightning& lightning = Bolt();
  // The crate is at y = 30, 2.5 above the column's centre of 27.5, which is why it is thrown up
  // and not down.
  engine::Rigidbody& crate = *Box("Crate", {0.0f, Height - 10.0f, 0.0f}, 0).GetComponent<engine::Rigidbody>();
  engine::GameObject& saucerObject = Box("Saucer", {0.0f, Height - 5.0f, 0.0f}, Layers::Aircraft);
  auto& saucer = saucerObject.AddComponent<RecordingSaucer>();
  lightning.FireWeapon(0.0f, 0.0f);
  OneStep();
  // Two impulses of 2 away from the centre (upwards here) on a body of mass 1.
  EXPECT_NEAR(crate.Velocity().y, 4.0f, 1e-3f);
  // One strike reports two hull hits, matching the two impulses on the crate.
  EXPECT_EQ(saucer.hullHitsAt.size(), 2u);
  EXPECT_TRUE(SkyChanger::_lightningFlash);
  EXPECT_FLOAT_EQ(SkyChanger::_lightIntensityAdd, 4.0f);
}

TEST_F(LightningTest, TheBoltRunsFromTheSkyToTheGroundWithBranchesAndThinsAwayInFourTenths) {
  Lightning& lightning = Bolt(2);
  lightning.FireWeapon(3.0f, 0.0f);
  engine::LineRenderer& main = *lightning._beams[0];
  const float length = Height - Lightning::GroundHeight;
  // Three points for each unit of length, with the fraction cut off.
  EXPECT_EQ(main.PositionCount(), static_cast<int>(3.0f * length));
  EXPECT_EQ(main.GetPosition(0), Vec3(3.0f, Height, 0.0f));
  EXPECT_EQ(main.GetPosition(main.PositionCount() - 1), Vec3(3.0f, Lightning::GroundHeight, 0.0f));
  for (int i = 1; i <= 2; ++i) {
    engine::LineRenderer& branch = *lightning._beams[static_cast<size_t>(i)];
    // Branches 1 and 2 leave at points 15 and 30, so the bolt needs more than 30 points for both
    // to start on it.
    EXPECT_EQ(branch.GetPosition(0), main.GetPosition(15 * i)) << "branch " << i << " leaves the bolt at point " << 15 * i;
    EXPECT_GT(branch.PositionCount(), 1);
  }
  EXPECT_FLOAT_EQ(main.startWidth, 1.0f);
  // Ten steps are 0.2 s, half of the 0.4 s fade, so the bolt's width falls from 1 to 0.5. A branch
  // is half as wide at its start and tapers to nothing at its end.
  for (int i = 0; i < 10; ++i) OneStep();
  EXPECT_NEAR(main.startWidth, 0.5f, 1e-4f);
  EXPECT_NEAR(lightning._beams[1]->startWidth, 0.25f, 1e-4f);
  EXPECT_EQ(lightning._beams[1]->endWidth, 0.0f);
  for (int i = 0; i < 10; ++i) OneStep();
  // The widths are compared with exactly zero, so the fade must end there without a rounding
  // remainder or a negative width.
  EXPECT_EQ(main.startWidth, 0.0f);
  EXPECT_EQ(main.endWidth, 0.0f);
}

TEST_F(LightningTest, TheWeaponStrikesTheTappedColumnAndGoesStraightBack) {
  Lightning& lightning = Bolt();
  CameraWithInput();
  engine::GameObject& go = engine::SceneManager::Templates().CreateObject("Lightning");
  // The weapon is a pooled object separate from the lightning and is not handed it here; the test
  // sees the strike by the lightning in the world moving.
  LightningWeapon& weapon = *pool->NewObject(go.AddComponent<LightningWeapon>(), Vec3{0.0f}, engine::QuatIdentity);
  PointerTo({600.0f, 300.0f});  // a quarter of the screen right of the centre: x = 6.67
  weapon.FireWeapon(*input);
  EXPECT_NEAR(lightning.transform().Position().x, 20.0f / 3.0f, 1e-3f);
  // The tap sets the column's x and leaves the lightning at its own height.
  EXPECT_EQ(lightning.transform().Position().y, Height);
  EXPECT_TRUE(weapon.InPool());
}

// Tornado -----------------------------------------------------------------------------

class TornadoTest : public StormsTest {
 protected:
  // World heights of the six funnel segments, from the lowest up.
  static constexpr float Heights[6] = {13.0f, 15.0f, 18.0f, 22.0f, 27.0f, 33.0f};
  // Returns the template, not a copy from the pool, so a test has to pass it to FireAt before
  // using it.
  Tornado& Twister(float length) {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("Tornado");
    auto& tornado = go.AddComponent<Tornado>();
    for (float h : Heights) {
      engine::GameObject& joint = engine::SceneManager::Templates().CreateObject("Segment", &go.transform());
      // Segments are children of the tornado, which stands at BaseHeight, so that height is taken
      // off to bring them to the listed world heights.
      joint.transform().SetLocalPosition({0.0f, h - Tornado::BaseHeight, 0.0f});
      tornado._joints.emplace_back(&joint);
    }
    auto& funnel = tornado._joints[2]->AddComponent<engine::ParticleSystem>();
    funnel.SetSharedMaterial(std::make_shared<engine::Material>("Transparent"));
    tornado._rend = &funnel;
    tornado._length = length;
    tornado._effectLayerMask = AllButGround;
    return tornado;
  }
  // The order matters: the camera and the pointer must be in place before firing, because the
  // tornado takes its x from them.
  Tornado& FireAt(Tornado& templ, float x) {
    CameraWithInput();
    // x world units from the centre: the camera shows 13.33 either side on 400 pixels.
    PointerTo({400.0f + x * 30.0f, 300.0f});  // may lie off the screen
    Tornado& tornado = *pool->NewObject(templ, Vec3{0.0f}, engine::QuatIdentity);
    tornado.FireWeapon(*input);
    return tornado;
  }
};

struct WanderCase {
  const char* name;
  float firedAt;
};

class TornadoWanderTest : public TornadoTest, public ::testing::WithParamInterface<WanderCase> {};

TEST_P(TornadoWanderTest, ItWandersWithinTwelveAndAHalfOrOnlyDriftsBackFromFurtherOut) {
  const WanderCase& c = GetParam();
  // MoveAround is called directly and no frames run, so the 6000 moves use up none of the
  // tornado's length.
  Tornado& tornado = FireAt(Twister(1000.0f), c.firedAt);
  ASSERT_NEAR(tornado._setPos.x, c.firedAt, 1e-3f);
  EXPECT_EQ(tornado._setPos.y, Tornado::BaseHeight);
  // 12.5 for the starts at 0, -9.5 and 10, but 20 for the far one, which may not go further out
  // than where it was fired.
  const float limit = std::max(12.5f, std::abs(c.firedAt));
  float previousOut = std::abs(tornado._setPos.x);
  for (int i = 0; i < 6000; ++i) {
    tornado.MoveAround();
    const float out = std::abs(tornado._setPos.x);
    ASSERT_LE(out, limit + 1e-4f) << "step " << i;
    // Beyond the limit it may only come back.
    if (previousOut > 10.0f) { ASSERT_LE(out, previousOut + 1e-4f) << "step " << i; }
    previousOut = out;
  }
  if (std::abs(c.firedAt) > 12.5f) { EXPECT_LT(std::abs(tornado._setPos.x), std::abs(c.firedAt)) << "drifted back"; }
}

INSTANTIATE_TEST_SUITE_P(Starts, TornadoWanderTest,
                         ::testing::Values(WanderCase{"Centre", 0.0f}, WanderCase{"NearTheLeftLimit", -9.5f},
                                           WanderCase{"NearTheRightLimit", 10.0f}, WanderCase{"FarOut", 20.0f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TornadoTest, ItSwallowsWhatComesWithinItsDestroyDistanceOfTheBaseAndPullsTheRest) {
  // A length of 5 s is below the 11 s mark at which a tornado starts to pull, so it pulls from the
  // start.
  Tornado& tornado = FireAt(Twister(5.0f), 0.0f);
  tornado._effectRadius = 40.0f;  // every pull reaches both, whichever segment it picks
  tornado._destroyEffect = &EffectTemplate("Swirl");
  // Held through a Ref, which turns false once the object is destroyed; a plain reference would be
  // left dangling after the step.
  engine::Ref<engine::GameObject> close = &Box("Close", {0.2f, Tornado::BaseHeight, 0.0f}, 0);
  engine::GameObject& far = Box("Far", {0.0f, Tornado::BaseHeight + 0.3f, 0.0f}, 0);
  tornado.FindBlocks();
  // The pull is made by hand just above; the step then lets the removal and the new velocity take
  // effect. The near crate is 0.2 from the base and goes, the far one is 0.3 away and stays.
  OneStep();
  EXPECT_FALSE(close) << "within 0.25 of the base";
  EXPECT_EQ(World().FindObjectsOfType<GfxEffect>().size(), 1u);
  ASSERT_FALSE(far.IsDestroying());
  EXPECT_GT(far.GetComponent<engine::Rigidbody>()->Velocity().y, 0.0f) << "hurled up into the funnel";
}

TEST_F(TornadoTest, ALongTornadoDoesNotPullUntilItsRemainingTimeFallsToEleven) {
  Tornado& tornado = FireAt(Twister(12.0f), 0.0f);
  tornado._effectRadius = 40.0f;
  // The furthest segment is at 33, about 17.3 from this crate, so the radius of 40 reaches it
  // whichever segment pulls.
  engine::Rigidbody& crate = *Box("Crate", {3.0f, 16.0f, 0.0f}, 0).GetComponent<engine::Rigidbody>();
  for (int i = 0; i < 45; ++i) Frames(1, Step);  // 0.9 s: 11.1 s left
  EXPECT_EQ(crate.Velocity(), Vec3(0.0f));
  // 60 steps in all are 1.2 s, leaving 10.8 s, so pulling has begun by now.
  for (int i = 0; i < 15; ++i) Frames(1, Step);
  EXPECT_NE(crate.Velocity(), Vec3(0.0f));
}

TEST_F(TornadoTest, ItFadesInWhilePullingThenOutAndGoesBackToThePool) {
  Tornado& tornado = FireAt(Twister(2.0f), 0.0f);
  EXPECT_EQ(tornado.Opacity(), 0.0f);
  // Opacity rises by 0.25 a second, so 2 s give 0.5. Fading out at 0.5 a second takes another 1 s,
  // or 50 steps; the 52 run below leave two to spare.
  for (int i = 0; i < 100; ++i) Frames(1, Step);  // 2 s of pulling: half faded in
  EXPECT_NEAR(tornado.Opacity(), 0.5f, 0.02f);
  EXPECT_FALSE(tornado.InPool());
  for (int i = 0; i < 52; ++i) Frames(1, Step);  // fading out at twice the rate
  EXPECT_TRUE(tornado.InPool());
}

}  // namespace
