// The fired saucer's glide, single bolt and exit, its destruction by a hit on the hull,
// the bolt's one explosion and the wreck laid out afresh on every reuse.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RunStats.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/core/ShakeManager.h"
#include "game/weapons/aircraft/UFO.h"
#include "game/weapons/aircraft/UFOBlast.h"
#include "game/weapons/aircraft/UFOShip.h"
#include "game/weapons/aircraft/UfoDestroyed.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

// Every wait in these tests is a count of frames of this length, so Frames(5, Step) is 0.1 s and
// Frames(15, Step) is 0.3 s.
constexpr float Step = 0.02f;
const engine::Vec2 Centre{400.0f, 300.0f};

// Templates are built in the Templates scene and spawned through the pool, so the tests can follow
// both the live object and its queue in PoolManager.
class UFOTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // The settings are static and outlive a test. They are cleared here and again in TearDown so
    // that the strengths set by one test don't reach the next.
    Game::WeaponSettings = {};
    engine::RunStats::Clear();
    // One spare copy per template keeps the queues short. The wreck test depends on it: a single
    // extra NewObject is enough to reach the recycled wreck again.
    pool->_initialPoolSize = 1;
  }
  void TearDown() override {
    Game::WeaponSettings = {};
    WeaponTest::TearDown();
  }

  UFOBlast& BoltTemplate(float force) {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("UFOBlast");
    go.SetLayer(Layers::CarIgnored);
    go.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& bolt = go.AddComponent<UFOBlast>();
    bolt._explosionForce = force;
    bolt._blastRadius = 3.0f;
    return bolt;
  }
  // The two pieces sit at x -1 and x 1. The reuse test takes the first child and compares it with
  // (-1, 0, 0), so the order and positions here must match it.
  UfoDestroyed& WreckTemplate() {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("UfoDestroyed");
    for (float x : {-1.0f, 1.0f}) {
      engine::GameObject& piece = engine::SceneManager::Templates().CreateObject("Piece", &go.transform());
      piece.transform().SetLocalPosition({x, 0.0f, 0.0f});
      piece.AddComponent<engine::BoxCollider>().SetSize(Vec3{0.5f});
      piece.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    }
    auto& fx = go.AddComponent<UfoDestroyed>();
    fx._timeBeforeRecycle = 0.0f;
    return fx;
  }
  /// A saucer template as the game builds one: hull between three markers, two spinners.
  UFO& SaucerTemplate(float boltForce = 50.0f) {
    engine::Scene& t = engine::SceneManager::Templates();
    // The bolt and the wreck are built first because the saucer keeps their addresses as the
    // templates for its shot and its destruction.
    UFOBlast& bolt = BoltTemplate(boltForce);
    UfoDestroyed& wreck = WreckTemplate();
    engine::GameObject& go = t.CreateObject("UFO");
    engine::GameObject& hull = t.CreateObject("Hull", &go.transform());
    hull.SetLayer(Layers::Aircraft);
    hull.AddComponent<engine::BoxCollider>().SetSize({4.0f, 0.8f, 4.0f});
    auto& body = hull.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    hull.AddComponent<UFOShip>();
    // The spinners hang under the hull and move with it, while the markers below hang under the
    // root. The hull can therefore glide between the markers without dragging them along.
    engine::GameObject& left = t.CreateObject("LeftSpinner", &hull.transform());
    engine::GameObject& right = t.CreateObject("RightSpinner", &hull.transform());
    auto marker = [&](const char* name, const Vec3& at) -> engine::GameObject& {
      engine::GameObject& m = t.CreateObject(name, &go.transform());
      m.transform().SetLocalPosition(at);
      return m;
    };
    auto& ufo = go.AddComponent<UFO>();
    ufo._ufoMesh = &hull;
    // Marker positions are relative to the root. With the root at PlaceHeight, the hull is
    // expected to start at PlaceHeight + 8, which the glide test checks.
    ufo._startPos = &marker("StartPos", {0.0f, 8.0f, 0.0f});
    ufo._firePos = &marker("FirePos", {0.0f, 4.0f, 0.0f});
    ufo._endPos = &marker("EndPos", {-20.0f, 10.0f, 0.0f});
    ufo._leftSpinner = &left;
    ufo._rightSpinner = &right;
    ufo._ufoBlast = &bolt;
    ufo._ufoDestroyedVisualEffect = &wreck;
    // The glide test reads this value as its arrival signal: the timer falling below 1 means that
    // the hover has begun. Change it and that test's threshold and its half-second expectation
    // must change too.
    ufo._shootTimer = 1.0f;
    ufo._shootTimerMax = 0.0f;
    ufo._fireCoolDownTime = 0.0f;
    return ufo;
  }
  /// A saucer fired at the centre of the screen (world x 0).
  UFO& Fire(UFO& saucerTemplate) {
    CameraWithInput();
    UFO& ufo = *pool->NewObject(saucerTemplate, Vec3{0.0f}, engine::QuatIdentity);
    // The pointer has to be in place before FireWeapon, which is handed the input.
    PointerTo(Centre);
    ufo.FireWeapon(*input);
    return ufo;
  }
};

TEST_F(UFOTest, ItGlidesDownDropsOneBoltHalfWayThroughTheHoverAndLeavesForThePool) {
  UFO& ufo = Fire(SaucerTemplate());
  // Counted after the spawn, so the saucer's own return must raise the number by at least one.
  const size_t waiting = PoolManager::QueuedCount("UFO");
  EXPECT_NEAR(ufo.transform().Position().y, UFO::PlaceHeight, 1e-4f);
  engine::GameObject& hull = *ufo._ufoMesh.Get();
  EXPECT_NEAR(hull.transform().Position().y, UFO::PlaceHeight + 8.0f, 0.05f);
  // The approach: nearly there after three seconds at 2 x dt, no bolt yet.
  float arrivedAt = -1.0f, boltAt = -1.0f, goneAt = -1.0f;
  // The limit is 900 frames, or 18 s. Each time starts at -1 and is written only while still
  // negative, so it holds the first frame on which its event was seen.
  for (int i = 1; i <= 900 && goneAt < 0.0f; ++i) {
    Frames(1, Step);
    const float t = static_cast<float>(i) * Step;
    if (arrivedAt < 0.0f && ufo._shootTimer < 1.0f) arrivedAt = t;
    if (boltAt < 0.0f && engine::RunStats::Get("ufo_bolts") > 0.0) boltAt = t;
    if (!ufo.gameObject().ActiveSelf()) goneAt = t;
  }
  // The differences below mean nothing if the hover never began, so the test stops here. A missing
  // bolt or exit leaves -1, which fails the comparisons that follow.
  ASSERT_GT(arrivedAt, 0.0f);
  EXPECT_NEAR(boltAt - arrivedAt, 0.5f, 2 * Step) << "the bolt drops half a second into the hover";
  EXPECT_EQ(engine::RunStats::Get("ufo_bolts"), 1.0) << "one bolt a run";
  EXPECT_GT(goneAt, boltAt + 0.5f);
  EXPECT_GE(PoolManager::QueuedCount("UFO"), waiting + 1) << "back in its queue";
}

// inPool sends the saucer back to the pool before the hit, and destroyed says whether that hit
// should count.
struct HitCase {
  const char* name;
  bool inPool;
  bool destroyed;
};

class UFOHitTest : public UFOTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UFOHitTest, ABodyHittingTheHullBurstsAFlyingSaucerOnlyOnce) {
  const HitCase& c = GetParam();
  UFO& ufo = Fire(SaucerTemplate());
  Frames(5, Step);
  if (c.inPool) {
    // The reference stays usable after Recycle because the pool keeps the object and only switches
    // it off.
    ufo.Recycle();
    Frames(1, Step);
  }
  UFOShip& ship = *ufo._ufoMesh->GetComponent<UFOShip>();
  // Blasted is called directly, without a collision. The second call must add nothing: the count
  // ends at 1 for the flying saucer and at 0 for the pooled one.
  ship.Blasted(ufo._ufoMesh->transform().Position());
  ship.Blasted(ufo._ufoMesh->transform().Position());
  Frames(1, Step);
  EXPECT_EQ(engine::RunStats::Get("ufo_destroyed"), c.destroyed ? 1.0 : 0.0);
  EXPECT_FALSE(ufo.gameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(States, UFOHitTest,
                         ::testing::Values(HitCase{"Flying", false, true}, HitCase{"InThePool", true, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(UFOTest, AFallingBodyOnTheHullBurstsIt) {
  UFO& ufo = Fire(SaucerTemplate());
  Frames(2, Step);
  // The hull is 0.8 thick, so a point 1 above its centre is 0.6 above its top face.
  const Vec3 top = ufo._ufoMesh->transform().Position() + Vec3{0.0f, 1.0f, 0.0f};
  engine::GameObject& rock = Box("Rock", top, Layers::BuildingPiece);
  rock.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, -25.0f, 0.0f});  // faster than the hull glides down
  // Ten frames are 0.2 s. At 25 units a second the rock covers about 5 units, enough to catch the
  // hull on its way down.
  Frames(10, Step);
  EXPECT_EQ(engine::RunStats::Get("ufo_destroyed"), 1.0);
}

struct BoltCase {
  const char* name;
  float force;
  bool pushes;
};

class UFOBoltTest : public UFOTest, public ::testing::WithParamInterface<BoltCase> {};

TEST_P(UFOBoltTest, TheBoltFallsAtFifteenExplodesOnceAndBlastsOnlyWithAForce) {
  const BoltCase& c = GetParam();
  UFOBlast& t = BoltTemplate(c.force);
  UFOBlast& bolt = *pool->NewObject(t, Vec3{0.0f, 3.0f, 0.0f}, engine::QuatIdentity);
  const size_t waiting = PoolManager::QueuedCount("UFOBlast");
  EXPECT_NEAR(bolt._rb->Velocity().y, -UFOBlast::FallSpeed, 1e-4f);
  Box("Floor", {0.0f, 0.0f, 0.0f}, Layers::Ground, false, {10.0f, 0.5f, 10.0f});
  Box("Floor2", {0.0f, 0.0f, 0.5f}, Layers::Ground, false, {10.0f, 0.5f, 10.0f});
  engine::GameObject& crate = Box("Crate", {2.0f, 1.0f, 0.0f}, Layers::BuildingPiece);
  // Without gravity the crate stays at rest unless the blast pushes it. It is about 2 units from
  // the impact, inside the radius of 3.
  crate.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  // The intensity is static and explosions add to it. Starting from zero, a value equal to one
  // _shakeAmount also shows that there was a single explosion.
  ShakeManager::_shakeIntensity = 0.0f;
  Frames(15, Step);
  EXPECT_EQ(engine::RunStats::Get("ufo_bolt_blasts"), 1.0) << "two floors touched, one explosion";
  EXPECT_FLOAT_EQ(ShakeManager::_shakeIntensity, bolt._shakeAmount);
  EXPECT_EQ(glm::length(crate.GetComponent<engine::Rigidbody>()->Velocity()) > 0.01f, c.pushes);
  EXPECT_GE(PoolManager::QueuedCount("UFOBlast"), waiting + 1) << "back in its queue";
}

// A force of 0.005 must leave the crate still, yet the explosion count, the shake and the return
// to the queue are expected in both cases.
INSTANTIATE_TEST_SUITE_P(Forces, UFOBoltTest,
                         ::testing::Values(BoltCase{"Strong", 50.0f, true}, BoltCase{"NoForce", 0.005f, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(UFOTest, TheWreckStartsFromTheIntactShapeOnEveryReuse) {
  UfoDestroyed& t = WreckTemplate();
  UfoDestroyed& wreck = *pool->NewObject(t, Vec3{0.0f, 5.0f, 0.0f}, engine::QuatIdentity);
  Frames(20, Step);
  // This piece is kept across the recycle, since the same wreck object is expected back.
  engine::Transform& piece = *wreck.transform().Children()[0];
  EXPECT_GT(glm::distance(piece.LocalPosition(), Vec3{-1.0f, 0.0f, 0.0f}), 0.5f) << "the pieces fly apart";
  wreck.Recycle();
  Frames(1, Step);
  pool->NewObject(t, Vec3{0.0f, 5.0f, 0.0f}, engine::QuatIdentity);  // the copy queued before it
  UfoDestroyed& again = *pool->NewObject(t, Vec3{0.0f, 5.0f, 0.0f}, engine::QuatIdentity);
  // If another copy came out of the queue, piece would belong to a different wreck and the last
  // check would prove nothing.
  ASSERT_EQ(&again, &wreck);
  EXPECT_NEAR(glm::distance(piece.LocalPosition(), Vec3{-1.0f, 0.0f, 0.0f}), 0.0f, 1e-4f);
}

TEST_F(UFOTest, TheBoltTakesTheSavedStrengths) {
  // Set before the saucer is fired, so the values are in place when its bolt appears.
  Game::WeaponSettings.UFOSettings = UFOSettings{123.0f, 4.5f};
  UFO& ufo = Fire(SaucerTemplate());
  UFOBlast* bolt = nullptr;
  for (int i = 0; i < 600 && !bolt; ++i) {
    Frames(1, Step);
    for (UFOBlast* b : World().FindObjectsOfType<UFOBlast>()) bolt = b;
  }
  ASSERT_NE(bolt, nullptr);
  // The template was built with force 50 and radius 3, so 123 and 4.5 can only have come from the
  // settings.
  EXPECT_FLOAT_EQ(bolt->ExplosionForce, 123.0f);
  EXPECT_FLOAT_EQ(bolt->BlastRadius, 4.5f);
  (void)ufo;
}

}  // namespace
