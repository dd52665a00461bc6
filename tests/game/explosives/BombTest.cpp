/*
 * Takes the bomb and the cluster canister through their run: picking strengths, solving the
 * launch, firing from the side and 3D views, going off on contact or at rest, and returning to the
 * pool. StrengthsFor and LaunchVelocity are called directly with plain values; the other tests
 * build objects in the fixture's world, then step it with Frames or hand over a Collision
 * themselves. Free bombs come from MakeBomb and still need Initialise, while BombTemplate feeds
 * the pool. Game::WeaponSettings is static and shared, so the fixture clears it before and after
 * each test, and records must be set before the Initialise that reads them.
 */
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Templates.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Game.h"
#include "game/core/GfxEffect.h"
#include "game/core/InputProcess.h"
#include "game/core/Layers.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/explosives/Bomb.h"
#include "game/weapons/explosives/Clusterbomb.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;
using Orvane::Statistics::StatisticsController;

class BombTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // Cleared after the base set-up, so no record from there or from an earlier test can override
    // the values a test puts on its own templates.
    Game::WeaponSettings = {};
  }
  void TearDown() override {
    // A test may have written a record, as the empty cluster does; left in the static it would
    // reach whatever runs next in the same process.
    Game::WeaponSettings = {};
    WeaponTest::TearDown();
  }

  /// A free bomb in the world, with a pooled blast effect template.
  Bomb& MakeBomb(const std::string& name, const Vec3& position) {
    // The effect lives in the template scene, so counting GfxEffect objects in World() finds
    // spawned effects and not this one.
    engine::GameObject& effect = engine::SceneManager::Templates().CreateObject(name + "Blast");
    effect.AddComponent<GfxEffect>();
    engine::GameObject& go = World().CreateObject(name);
    go.transform().SetPosition(position);
    go.AddComponent<engine::Rigidbody>();
    go.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    Bomb& bomb = go.AddComponent<Bomb>();
    bomb._blastPsTemplate = effect.GetComponent<GfxEffect>();
    // The tests read this 0.25 back from ShakeManager::_shakeIntensity to see that a detonation
    // shook the camera.
    bomb._shakeAmount = 0.25f;
    // Initialise is left to the caller, so that fields such as _meteor can still be set before it.
    return bomb;
  }
  /// A pooled bomb template, as the weapons are built.
  const Bomb& BombTemplate(const std::string& name, bool meteor) {
    engine::Scene& templates = engine::SceneManager::Templates();
    engine::GameObject& effect = templates.CreateObject(name + "Blast");
    effect.AddComponent<GfxEffect>();
    engine::GameObject& go = templates.CreateObject(name);
    go.SetLayer(Layers::CarIgnored);  // as the weapons are: their own blast leaves them whole
    go.AddComponent<engine::Rigidbody>();
    go.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    Bomb& bomb = go.AddComponent<Bomb>();
    bomb._meteor = meteor;
    bomb._explosionForce = 100.0f;
    bomb._blastRadius = 2.0f;
    bomb._blastPsTemplate = effect.GetComponent<GfxEffect>();
    return bomb;
  }
};

// The strengths expected for one template name. A 5, 2 or 33 can only come from the template's own
// values, since no record in the test holds those numbers.
struct NameCase {
  const char* name;
  float force, radius, speed;
};

TEST_F(BombTest, TheTemplateNamePicksTheRecordIgnoringCase) {
  WeaponSettings s;
  s.NukeSettings = NukeSettings{3000.0f, 18.0f, 60.0f};
  s.BombSettings = BombSettings{400.0f, 6.0f, 80.0f};
  // This record has no speed, so the "Meteor" row mixes its sources: 900 and 8 from the record, 33
  // from the template.
  s.MeteorSettings = MeteorSettings{900.0f, 8.0f};
  const Bomb::Strengths own{5.0f, 2.0f, 33.0f};
  // "Bomblet" and "Nuke2" begin with the name of a record but must not match it: the whole name
  // counts, whatever its case.
  const NameCase cases[] = {
      {"Nuke", 3000.0f, 18.0f, 60.0f},  {"nuke", 3000.0f, 18.0f, 60.0f}, {"NUKE", 3000.0f, 18.0f, 60.0f},
      {"bomb", 400.0f, 6.0f, 80.0f},    {"Meteor", 900.0f, 8.0f, 33.0f}, {"Bomblet", 5.0f, 2.0f, 33.0f},
      {"Nuke2", 5.0f, 2.0f, 33.0f},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bomb::Strengths got = Bomb::StrengthsFor(c.name, s, own);
    EXPECT_FLOAT_EQ(got.ExplosionForce, c.force);
    EXPECT_FLOAT_EQ(got.BlastRadius, c.radius);
    EXPECT_FLOAT_EQ(got.ProjectileSpeed, c.speed);
  }
  // A missing record falls back to the template's values.
  const Bomb::Strengths missing = Bomb::StrengthsFor("nuke", WeaponSettings{}, own);
  EXPECT_FLOAT_EQ(missing.ExplosionForce, 5.0f);
  EXPECT_FLOAT_EQ(missing.ProjectileSpeed, 33.0f);
}

/// Where a launch lands back at the target's height along the launch direction, under gravity g.
Vec3 PositionAt(const Vec3& v, const Vec3& g, float t) { return v * t + g * (0.5f * t * t); }

TEST_F(BombTest, AReachableTargetIsHitOnTheFlatterPath) {
  const Vec3 g{0.0f, -9.81f, 0.0f};
  // At speed 40 the level range is 40 * 40 / 9.81, about 163, so all three are well within reach.
  // They cover targets below and above the start and one to the left.
  const Vec3 deltas[] = {{30.0f, -20.0f, 0.0f}, {-12.0f, -40.0f, 0.0f}, {50.0f, 5.0f, 0.0f}};
  for (const Vec3& d : deltas) {
    const Vec3 v = Bomb::LaunchVelocity(d, 40.0f, g);
    EXPECT_NEAR(glm::length(v), 40.0f, 1e-2f);
    // Time to cover the horizontal distance; the height must match then too.
    const float t = d.x / v.x;
    // A positive time means the launch heads to the target's side: for x = -12 the velocity's x
    // must be negative too.
    ASSERT_GT(t, 0.0f);
    const Vec3 p = PositionAt(v, g, t);
    EXPECT_NEAR(p.y, d.y, 1e-2f);
    // The flatter path: it leaves below 45 degrees above the straight line's elevation.
    EXPECT_LT(std::atan2(v.y, std::fabs(v.x)), std::atan2(d.y, std::fabs(d.x)) + engine::Pi / 4.0f);
  }
}

TEST_F(BombTest, AnUnreachableTargetIsApproachedAsCloselyAsTheSpeedAllows) {
  const Vec3 g{0.0f, -10.0f, 0.0f};
  const Vec3 target{200.0f, 0.0f, 0.0f};  // a range of 10 * 10 / 10 = 10 at most
  const Vec3 v = Bomb::LaunchVelocity(target, 10.0f, g);
  // The usual aiming formula takes the root of speed^4 - g * (g * x^2 + 2 * y * speed^2). Here
  // that is 10,000 - 4,000,000, below zero, so without a case of its own the result would be NaN.
  ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_NEAR(glm::length(v), 10.0f, 1e-3f);
  // Distance covered on level ground: the time up and down again, 2 * vy / g, times vx. At 45
  // degrees both parts are 7.07, giving 1.414 s and a range of 10.
  auto landing = [&](const Vec3& launch) { return 2.0f * launch.y / -g.y * launch.x; };
  const float best = std::fabs(target.x - landing(v));
  // The sweep includes 45 degrees, the best angle on level ground, which lands at 10 and misses by
  // 190. The solver's miss may be no larger than that.
  for (int degrees = 5; degrees < 90; degrees += 5) {
    const float a = glm::radians(static_cast<float>(degrees));
    EXPECT_LE(best, std::fabs(target.x - landing(Vec3{std::cos(a), std::sin(a), 0.0f} * 10.0f)) + 1e-3f) << degrees;
  }
  // Too high even straight up: thrown straight up at full speed.
  const Vec3 up = Bomb::LaunchVelocity({0.0f, 100.0f, 0.0f}, 10.0f, g);
  // At speed 10 under gravity 10 the bomb rises 10 * 10 / 20 = 5, far short of 100. With no
  // horizontal distance there is also no direction to lean in.
  EXPECT_NEAR(up.y, 10.0f, 1e-3f);
  EXPECT_NEAR(up.x, 0.0f, 1e-3f);
}

TEST_F(BombTest, AWeakBombMakesNoBlastButStillShowsShakesAndCounts) {
  engine::GameObject& bystander = Box("Crate", {1.0f, 0.0f, 0.0f}, 0);
  Bomb& bomb = MakeBomb("Dud", {0.0f, 0.0f, 0.0f});
  bomb.Initialise();
  // The crate stands 1 away, inside both the blast radius of 5 and the disintegrate radius of 10,
  // so only the tiny force can be what spares it.
  bomb.ExplosionForce = 0.005f;
  bomb.BlastRadius = 5.0f;
  bomb._disintegrateRadius = 10.0f;
  bomb.Detonate();
  EXPECT_TRUE(bystander.ActiveSelf()) << "no blast, so nothing disintegrates";
  EXPECT_EQ(World().FindObjectsOfType<GfxEffect>().size(), 1u);
  EXPECT_FLOAT_EQ(ShakeManager::_shakeIntensity, 0.25f);
  EXPECT_EQ(StatisticsController::WeaponsFired(), 1);
}

TEST_F(BombTest, TwoContactsInOneStepDetonateOnce) {
  engine::GameObject& ground = Box("Ground", {0.0f, -1.0f, 0.0f}, 12, false);
  Bomb& bomb = MakeBomb("Bomb", {0.0f, 0.0f, 0.0f});
  bomb.Initialise();
  // The contact is made by hand and no frame runs, so the two calls below are the only touches the
  // bomb gets.
  engine::Collision touch;
  touch.gameObject = &ground;
  bomb.OnCollisionEnter(touch);
  // The first call has cleared _alive, and the second must stop on that: another blast would bring
  // the count to 2.
  bomb.OnCollisionEnter(touch);
  EXPECT_EQ(StatisticsController::WeaponsFired(), 1);
  EXPECT_FLOAT_EQ(ShakeManager::_shakeIntensity, 0.25f);
  EXPECT_FALSE(bomb._alive);
}

TEST_F(BombTest, AMeteorDetonatesOnlyOnTheGround) {
  engine::GameObject& roof = Box("Roof", {0.0f, -1.0f, 0.0f}, 10, false);
  engine::GameObject& ground = Box("Ground", {0.0f, -3.0f, 0.0f}, 12, false);
  Bomb& meteor = MakeBomb("Meteor", {0.0f, 0.0f, 0.0f});
  // Set before Initialise, as on a finished template.
  meteor._meteor = true;
  meteor.Initialise();
  engine::Collision touch;
  touch.gameObject = &roof;
  meteor.OnCollisionEnter(touch);
  EXPECT_TRUE(meteor._alive);
  // The same meteor is used again: the touch on the roof must not only leave it alive but leave it
  // able to go off later.
  touch.gameObject = &ground;
  meteor.OnCollisionEnter(touch);
  EXPECT_FALSE(meteor._alive);
}

// One meteor's situation and whether it should have gone off after 150 frames.
struct RestCase {
  const char* what;
  float gravity;
  Vec3 velocity;
  bool goesOff;
};

TEST_F(BombTest, AMeteorLyingStillOffTheGroundGoesOffWhereItLies) {
  const RestCase cases[] = {
      {"come to rest on a roof", -4.0f, Vec3{0.0f}, true},
      {"drifting slowly through the air", 0.0f, Vec3{0.5f, 0.0f, 0.0f}, false},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Physics::SetGravity({0.0f, c.gravity, 0.0f});
    Box("Roof", {0.0f, -1.0f, 0.0f}, 10, false, {4.0f, 1.0f, 4.0f});
    // The roof's top is at -1 + 0.5 = -0.5 and the ball's lowest point at -0.2 - 0.3 = -0.5, so it
    // touches the roof from the start and has no fall to wait for.
    Bomb& meteor = MakeBomb("Meteor", {0.0f, -0.2f, 0.0f});
    meteor._meteor = true;
    meteor.Initialise();
    // In the drifting case 0.5 a second makes at most 1.25 in the 2.5 s of the test: slow, but not
    // lying still, so the rest timer must not run out.
    meteor.gameObject().GetComponent<engine::Rigidbody>()->SetVelocity(c.velocity);
    // A meteor that goes off may be destroyed while the frames run, so the plain reference cannot
    // be trusted afterwards; an empty handle counts as gone off.
    const engine::Ref<Bomb> handle = &meteor;
    Frames(90);  // 1.5 s: not yet
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->_alive);
    // This makes 2.5 s in all, so a resting meteor has to go off somewhere between 1.5 and 2.5 s.
    Frames(60);
    EXPECT_EQ(!handle || !handle->_alive, c.goesOff);
    if (handle) World().Destroy(handle->gameObject());
    World().Destroy(*World().Find("Roof"));
    // Lets the removals go through before the next case makes a roof and a meteor with the same
    // names.
    Frames(1);
  }
}

// One way of losing a projectile. The frames come on top of a first 60 during which it must still
// be out, and goesOff tells a return with a blast from a quiet one.
struct LostCase {
  const char* what;
  const char* name;
  bool meteor;
  float gravity;
  Vec3 start, velocity;
  int frames;
  bool goesOff;
};

// A pooled projectile that can no longer touch anything still finds its way back to the
// pool: one that fell off the strip quietly, a meteor that never found the ground with a blast.
TEST_F(BombTest, ALostProjectileGoesBackToThePool) {
  // The strip ends at x = 50 and z = -2, so the first three start or fly beyond its edge and fall
  // past it. The last has no gravity to take it down, so only its lifetime can end it; its frames
  // and the first 60 run 1.5 s past that limit.
  const LostCase cases[] = {
      {"meteor knocked off the front edge", "Meteor", true, -9.81f, {0.0f, 2.0f, -3.0f}, {0.0f, 0.0f, -6.0f}, 330, false},
      {"bomb fallen past the end of the strip", "Bomb", false, -9.81f, {60.0f, 2.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 330, false},
      {"bomblet thrown out of the strip", "Bomblet", false, -4.0f, {0.0f, 2.0f, -3.0f}, {0.0f, 4.0f, -3.0f}, 480, false},
      {"meteor drifting without end", "StrayMeteor", true, 0.0f, {0.0f, 2.0f, 0.0f}, {0.5f, 0.0f, 0.0f},
       static_cast<int>(Bomb::MeteorLifeSeconds * 60.0f) + 30, true},
  };
  Game* game = &World().CreateObject("Game").AddComponent<Game>();
  for (const LostCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Physics::SetGravity({0.0f, c.gravity, 0.0f});
    // The count is static and runs on from case to case, so it is reset to make the 1 or 0 below
    // belong to this projectile.
    StatisticsController::SetWeaponsFired(0);
    // The strip of ground the projectile missed: 100 long, 4 deep, at the origin.
    Box("Ground", {0.0f, -1.0f, 0.0f}, 12, false, {100.0f, 1.0f, 4.0f});
    // Each case has its own name, so the queue counted by name below holds this template's bombs
    // alone.
    const Bomb& templ = BombTemplate(c.name, c.meteor);
    Bomb& bomb = *pool->NewObject(templ, c.start, engine::QuatIdentity);
    // Set by hand because the bomb is not launched through FireWeapon; its return to the pool has
    // to clear the flag again, with or without a blast.
    game->BombFired = true;
    bomb.gameObject().GetComponent<engine::Rigidbody>()->SetVelocity(c.velocity);
    Frames(60);
    ASSERT_FALSE(bomb.InPool()) << "still on its way";
    Frames(c.frames);
    EXPECT_TRUE(bomb.InPool());
    EXPECT_FALSE(game->BombFired);
    EXPECT_EQ(StatisticsController::WeaponsFired(), c.goesOff ? 1 : 0) << "only a blast counts";
    EXPECT_EQ(PoolManager::QueuedCount(c.name), 10u);
    // Taken out again it is a live bomb.
    Bomb& again = *pool->NewObject(templ, c.start, engine::QuatIdentity);
    EXPECT_TRUE(again._alive);
    // Put back before the ground goes, so that it does not fly on into the next case.
    again.Recycle();
    World().Destroy(*World().Find("Ground"));
    Frames(1);
  }
}

TEST_F(BombTest, AClusterOfNoBombletsBurstsIntoNothing) {
  engine::GameObject& bombletTemplate = engine::SceneManager::Templates().CreateObject("Bomblet");
  bombletTemplate.AddComponent<engine::Rigidbody>();
  bombletTemplate.AddComponent<Bomb>();
  engine::GameObject& canister = World().CreateObject("ClusterBomb");
  canister.transform().SetPosition({0.0f, 20.0f, 0.0f});
  auto& cluster = canister.AddComponent<Clusterbomb>();
  cluster._bombObject = bombletTemplate.GetComponent<Bomb>();
  // A record with a count of 0 is a real count, not a missing record, so it must not fall back to
  // the template's.
  Game::WeaponSettings.ClusterBombSettings = ClusterBombSettings{0};
  cluster.Initialise();
  EXPECT_EQ(cluster.BombsToSpawn, 0);
  Frames(1);
  EXPECT_EQ(World().FindObjectsOfType<Bomb>().size(), 0u);
  EXPECT_TRUE(cluster.InPool());
}

TEST_F(BombTest, AClusterWithoutARecordSpawnsItsTemplateCount) {
  engine::GameObject& bombletTemplate = engine::SceneManager::Templates().CreateObject("Bomblet");
  bombletTemplate.AddComponent<engine::Rigidbody>();
  bombletTemplate.AddComponent<Bomb>();
  engine::GameObject& canister = World().CreateObject("ClusterBomb");
  canister.transform().SetPosition({0.0f, 20.0f, 0.0f});
  auto& cluster = canister.AddComponent<Clusterbomb>();
  cluster._bombObject = bombletTemplate.GetComponent<Bomb>();
  // No record is set here, so Initialise has to take this 3.
  cluster._bombsToSpawn = 3;
  cluster.Initialise();
  Frames(1);
  EXPECT_EQ(World().FindObjectsOfType<Bomb>().size(), 3u);
}

TEST_F(BombTest, ACanisterOnARoofAboveTheBurstHeightBurstsThere) {
  engine::GameObject& bombletTemplate = engine::SceneManager::Templates().CreateObject("Bomblet");
  bombletTemplate.AddComponent<engine::Rigidbody>();
  bombletTemplate.AddComponent<Bomb>();
  engine::GameObject& roof = Box("Roof", {0.0f, 29.0f, 0.0f}, 10, false);
  engine::GameObject& canister = World().CreateObject("ClusterBomb");
  // This canister is given neither a body nor a collider, so the touch on the roof is handed over
  // below.
  canister.transform().SetPosition({0.0f, 30.0f, 0.0f});
  auto& cluster = canister.AddComponent<Clusterbomb>();
  cluster._bombObject = bombletTemplate.GetComponent<Bomb>();
  cluster._bombsToSpawn = 2;
  cluster.Initialise();
  Frames(1);
  EXPECT_FALSE(cluster.InPool()) << "above the burst height it keeps falling";
  engine::Collision touch;
  touch.gameObject = &roof;
  cluster.OnCollisionEnter(touch);
  EXPECT_TRUE(cluster.InPool());
  EXPECT_EQ(World().FindObjectsOfType<Bomb>().size(), 2u);
}

// The menu marks where a side-view tap threw a projectile: the bomb and the cluster canister.
TEST_F(BombTest, ASideViewFiringMarksItsTarget) {
  InputProcess& in = CameraWithInput(true);
  engine::GameObject& bombletTemplate = engine::SceneManager::Templates().CreateObject("Bomblet");
  bombletTemplate.AddComponent<Bomb>();
  // 60 pixels right of and 30 above the centre: (2, 1) in the side view.
  PointerTo({460.0f, 330.0f});
  for (const bool canister : {false, true}) {
    SCOPED_TRACE(canister ? "cluster canister" : "bomb");
    // Leaves only this case's mark in the list, as the size check expects exactly one.
    menu->targets.clear();
    if (canister) {
      engine::GameObject& go = World().CreateObject("ClusterBomb");
      go.AddComponent<engine::Rigidbody>();
      auto& cluster = go.AddComponent<Clusterbomb>();
      cluster._bombObject = bombletTemplate.GetComponent<Bomb>();
      cluster.FireWeapon(in);
    } else {
      Bomb& bomb = MakeBomb("Bomb", {0.0f, 0.0f, 0.0f});
      bomb.Initialise();
      bomb.FireWeapon(in);
    }
    ASSERT_EQ(menu->targets.size(), 1u);
    // The side view has 30 pixels to a unit: 60 / 30 = 2 across and 30 / 30 = 1 up, on the plane z
    // = 0.
    EXPECT_NEAR(glm::distance(menu->targets[0], Vec3(2.0f, 1.0f, 0.0f)), 0.0f, 1e-3f);
  }
}

struct ThreeDLaunchCase {
  const char* what;
  engine::Vec2 pointer;
  bool hits;
};

TEST_F(BombTest, AThreeDLaunchFliesToTheRayHitOrKeepsThePreviousTarget) {
  InputProcess& in = CameraWithInput(false);
  // The wall reaches from z = 4 to z = 6, so the ray through the centre of the screen meets it at
  // about (0, 0, 4).
  Box("Wall", {0.0f, 0.0f, 5.0f}, 0, false, Vec3{2.0f});
  const Vec3 drop{-4.0f, 6.0f, 0.0f};
  Marker(drop);
  const Vec3 previous{7.0f, -3.0f, 1.0f};
  const ThreeDLaunchCase cases[] = {
      {"through the centre onto the wall", {ScreenWidth / 2.0f, ScreenHeight / 2.0f}, true},
      {"into the empty corner", {5.0f, ScreenHeight - 5.0f}, false},
  };
  for (const ThreeDLaunchCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts far below the drop point, so being found there afterwards shows that FireWeapon moved
    // it.
    Bomb& bomb = MakeBomb(std::string("Bomb") + (c.hits ? "Hit" : "Miss"), {0.0f, -20.0f, 0.0f});
    bomb.Initialise();
    bomb._targetPosition = previous;
    PointerTo(c.pointer);
    bomb.FireWeapon(in);
    if (c.hits) {
      EXPECT_NEAR(bomb._targetPosition.x, 0.0f, 1e-2f);
      EXPECT_NEAR(bomb._targetPosition.y, 0.0f, 1e-2f);
      EXPECT_GT(bomb._targetPosition.z, 3.0f) << "on the wall's near side";
      EXPECT_LT(bomb._targetPosition.z, 5.0f);
    } else {
      // Compared exactly: a ray that hits nothing must not touch the target at all.
      EXPECT_EQ(bomb._targetPosition, previous);
    }
    // Either way it leaves the drop point towards its target (no gravity here: a straight line).
    EXPECT_NEAR(glm::distance(bomb.transform().Position(), drop), 0.0f, 1e-4f);
    const Vec3 v = bomb.gameObject().GetComponent<engine::Rigidbody>()->Velocity();
    ASSERT_GT(glm::length(v), 1.0f);
    // The dot product of two unit vectors is 1 only when they point the same way, whatever the
    // launch speed.
    EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(bomb._targetPosition - drop)), 1.0f, 1e-3f);
    // The side view's store mark of a used weapon is not made in the 3D view.
    EXPECT_EQ(engine::KeyValueStore::GetInt(bomb.gameObject().name, 0), 0);
  }
}

struct CanisterCase {
  float height;
  bool bursts;
};

TEST_F(BombTest, InTheThreeDViewACanisterIsNeitherMovedNorLaunched) {
  InputProcess& in = CameraWithInput(false);
  engine::GameObject& bombletTemplate = engine::SceneManager::Templates().CreateObject("Bomblet");
  bombletTemplate.AddComponent<engine::Rigidbody>();
  bombletTemplate.AddComponent<Bomb>();
  PointerTo({ScreenWidth / 2.0f, ScreenHeight / 2.0f});
  // The order matters: nothing is cleared between the cases, so bomblets from a burst would be
  // counted in a case that came after it.
  for (const CanisterCase c : {CanisterCase{30.0f, false}, CanisterCase{10.0f, true}}) {
    SCOPED_TRACE(c.height);
    engine::GameObject& canister = World().CreateObject("ClusterBomb");
    canister.transform().SetPosition({3.0f, c.height, 0.0f});
    // With a body present, a launch would show up as a velocity.
    canister.AddComponent<engine::Rigidbody>();
    auto& cluster = canister.AddComponent<Clusterbomb>();
    cluster._bombObject = bombletTemplate.GetComponent<Bomb>();
    cluster._bombsToSpawn = 2;
    cluster.Initialise();
    const int firedBefore = StatisticsController::WeaponsFired();
    cluster.FireWeapon(in);
    // Checked before any frame runs, so that falling cannot be mistaken for a move made by
    // FireWeapon.
    EXPECT_EQ(canister.transform().Position(), Vec3(3.0f, c.height, 0.0f));
    EXPECT_EQ(canister.GetComponent<engine::Rigidbody>()->Velocity(), Vec3{0.0f});
    EXPECT_EQ(StatisticsController::WeaponsFired(), firedBefore);
    Frames(1);
    EXPECT_EQ(cluster.InPool(), c.bursts);
    EXPECT_EQ(World().FindObjectsOfType<Bomb>().size(), c.bursts ? 2u : 0u);
  }
}

}  // namespace
