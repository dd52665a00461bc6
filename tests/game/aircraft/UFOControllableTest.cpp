// The steerable saucer: its steering rule near the ceiling and at the city's edges, the
// tractor beam's pull and what it leaves alone, its attack beam, and what brings it down.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RunStats.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/airdefence/SAMMissile.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/ui/Joystick.h"
#include "game/weapons/aircraft/UFOControllable.h"
#include "game/weapons/aircraft/UFOControllableFire.h"
#include "game/weapons/beams/PlayerBeam.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

// Negative is down. The tractor test expects a lift of -2 x this, which is 8 m/s upwards.
constexpr float Gravity = -4.0f;

class UFOControllableTest : public WeaponTest {
 protected:
  // The controllers and the Game object are in place before a test makes a saucer, because placing
  // one sets a flag and a use count on Game.
  void SetUp() override {
    WeaponTest::SetUp();
    engine::Physics::SetGravity({0.0f, Gravity, 0.0f});
    engine::RunStats::Clear();
    Joystick::movePos = engine::Vec2{0.0f};
    CreateControllers();
    game = &World().CreateObject("Game").AddComponent<Game>();
    CameraWithInput();
  }
  void TearDown() override {
    Joystick::movePos = engine::Vec2{0.0f};
    WeaponTest::TearDown();
  }

  /// A saucer like the game's: a body without gravity on layer 17, its tractor column 4 m
  /// wide and 10 m deep under it, and its attack beam.
  UFOControllable& Saucer() {
    // The saucer is put together among the templates and then instantiated into the world, as a
    // prefab would be. The tests work on the copy and reach the trigger and the beam through its
    // own fields, so those are filled in before the copy is made.
    engine::Scene& t = engine::SceneManager::Templates();
    engine::GameObject& go = t.CreateObject("Saucer");
    go.SetLayer(Layers::Aircraft);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    // With rotation and z frozen, a knock can neither tip the saucer nor push it out of the plane
    // of the street.
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionZ);
    go.AddComponent<engine::BoxCollider>().SetSize({4.0f, 1.0f, 4.0f});
    auto& saucer = go.AddComponent<UFOControllable>();
    engine::GameObject& hull = t.CreateObject("Hull", &go.transform());
    saucer.ufoMesh = &hull;
    engine::GameObject& volume = t.CreateObject("TractorTrigger", &go.transform());
    volume.SetLayer(Layers::IgnoreRaycast);
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({4.0f, 10.0f, 4.0f});
    // Ten metres deep and centred 5.6 m down, the column reaches from 0.6 to 10.6 m below the
    // saucer's centre. The hull ends at 0.5 m, so the two do not overlap.
    box.SetCenter({0.0f, -5.6f, 0.0f});
    // The column starts switched off, so an enabled trigger in a test means that the tractor beam
    // was started.
    box.SetEnabled(false);
    saucer.trigger = &box;
    engine::GameObject& beam = t.CreateObject("PlayerBeam", &go.transform());
    auto& ps = beam.AddComponent<engine::ParticleSystem>();
    // The particles must not start by themselves, or IsPlaying could not show that the A button
    // started them.
    ps.playOnAwake = false;
    saucer.playerBeam = &beam.AddComponent<PlayerBeam>();
    UFOControllable& copy = *World().Instantiate(go, Vec3{0.0f, 20.0f, 0.0f}, engine::QuatIdentity).GetComponent<UFOControllable>();
    return copy;
  }
  /// Shows the saucer at `at` as its menu weapon does.
  UFOControllable& Flying(const Vec3& at) {
    // Transform and body are both moved before Activate, so the saucer appears at the wanted place
    // and not at the (0, 20, 0) where it was made.
    UFOControllable& saucer = Saucer();
    saucer.transform().SetPosition(at);
    saucer.rb->SetPosition(at);
    saucer.Activate();
    return saucer;
  }
  Game* game = nullptr;
};

// Main is claimed as soon as the first saucer is in the world, before any frame has run. The frame
// after the second one gives it the chance to take Main over, which it must not do.
TEST_F(UFOControllableTest, ItWaitsHiddenAsTheScenesOnlySaucerUntilPlaced) {
  UFOControllable& saucer = Saucer();
  EXPECT_EQ(UFOControllable::Main.Get(), &saucer);
  EXPECT_FALSE(saucer.Shown());
  UFOControllable& second = Saucer();
  Frames(1);
  EXPECT_EQ(UFOControllable::Main.Get(), &saucer) << "a second saucer does not take over";
  (void)second;

  saucer.Activate();
  EXPECT_TRUE(saucer.Shown());
  EXPECT_EQ(menu->window, 2);
  EXPECT_EQ(menu->controllable.Get(), &saucer);
  EXPECT_TRUE(game->ControllableUFOIsAlive);
  EXPECT_EQ(game->TimesUsedControllableUFO, 1);
  // Placed again while it flies: it moves, counts another use, and the window stays open.
  saucer.Activate();
  EXPECT_EQ(game->TimesUsedControllableUFO, 2);
  EXPECT_EQ(menu->window, 2);

  // Taking the saucer away undoes both halves of the placing: the steering window closes and the
  // menu lets go of the object it was steering.
  saucer.Deactivate();
  EXPECT_FALSE(saucer.Shown());
  EXPECT_EQ(menu->window, 0);
  EXPECT_EQ(menu->controllable.Get(), nullptr);
}

TEST_F(UFOControllableTest, ItsMenuWeaponPutsTheSaucerWhereThePlayerTapped) {
  UFOControllable& saucer = Saucer();
  engine::GameObject& weaponObject = engine::SceneManager::Templates().CreateObject("UFOControllable");
  // With no cool-down the weapon can fire at once.
  weaponObject.AddComponent<UFOControllableFire>()._fireCoolDownTime = 0.0f;
  // The weapon is taken from the pool and not made directly, because the last check is that it
  // goes back there.
  auto* fire = pool->NewObject(*weaponObject.GetComponent<UFOControllableFire>(), Vec3{0.0f}, engine::QuatIdentity);
  ASSERT_NE(fire, nullptr);
  // The camera shows 30 pixels to a metre around the screen point (400, 300), so the tap at (550,
  // 540) is world (5, 8).
  PointerTo({400.0f + 5.0f * 30.0f, 300.0f + 8.0f * 30.0f});  // world (5, 8)
  fire->FireWeapon(*input);
  EXPECT_TRUE(saucer.Shown());
  EXPECT_NEAR(saucer.transform().Position().x, 5.0f, 0.05f);
  EXPECT_NEAR(saucer.transform().Position().y, 8.0f, 0.05f);
  // The depth is compared exactly: the tap gives x and y, and the saucer has to stay in the plane
  // z = 0.
  EXPECT_EQ(saucer.transform().Position().z, 0.0f);
  EXPECT_EQ(fire->ufoControllable.Get(), &saucer);
  EXPECT_FALSE(fire->gameObject().ActiveSelf()) << "the weapon went back to the pool";
}

struct SteerCase {
  const char* name;
  Vec3 start;
  engine::Vec2 stick;
  float seconds;
  // What must hold afterwards.
  float minY, maxY, minX, maxX;
};

class SaucerSteerTest : public UFOControllableTest, public ::testing::WithParamInterface<SteerCase> {};

// Holds the stick still for the case's time, then checks where the saucer ended up. The bounds are
// bands and not points, because the velocity is smoothed towards the stick and lags behind it at
// first.
TEST_P(SaucerSteerTest, TheStickIsItsWantedVelocityWithinTheSky) {
  const SteerCase& c = GetParam();
  UFOControllable& saucer = Flying(c.start);
  Joystick::movePos = c.stick;
  // The highest point is followed frame by frame, since a saucer that overshot the top and came
  // back would pass a check of its last position.
  float highest = saucer.transform().Position().y;
  // Frames with no step given run at 60 to the second, so a case of 0.5 s is 30 frames.
  for (int i = 0; i < static_cast<int>(c.seconds * 60.0f); ++i) {
    Frames(1);
    highest = std::max(highest, saucer.transform().Position().y);
  }
  const Vec3 p = saucer.transform().Position();
  EXPECT_GE(p.y, c.minY);
  EXPECT_LE(p.y, c.maxY);
  EXPECT_GE(p.x, c.minX);
  EXPECT_LE(p.x, c.maxX);
  EXPECT_LE(highest, UFOControllable::Top + 0.3f) << "never above 33";
}

// At a full 10 m/s the level flight would cover 10 m and end at x = 0; the band from -3 to -1
// leaves 1 to 3 m for the smoothing. The dive has the same allowance: from 31 it could reach 21 at
// best. The two ends are not mirror images: the saucer comes back below 19.95 on the right, but
// above -25.95 on the left.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaucerSteerTest,
    ::testing::Values(
        // Level flight to the right: about 10 m/s once the smoothing has caught up.
        SteerCase{"FliesAtTheStick", {-10.0f, 20.0f, 0.0f}, {10.0f, 0.0f}, 1.0f, 19.8f, 20.2f, -3.0f, -1.0f},
        // Up from 20 it climbs past 29, where up sends it down again: it hovers about the ceiling.
        SteerCase{"UpNearTheCeilingTurnsDown", {0.0f, 20.0f, 0.0f}, {0.0f, 10.0f}, 4.0f, 27.5f, 30.5f, -0.1f, 0.1f},
        // Down is never reversed.
        SteerCase{"DownAlwaysDown", {0.0f, 31.0f, 0.0f}, {0.0f, -10.0f}, 1.0f, 21.0f, 24.0f, -0.1f, 0.1f},
        // Off the left edge it comes back on the right.
        SteerCase{"WrapsLeftToRight", {-25.0f, 20.0f, 0.0f}, {-10.0f, 0.0f}, 0.5f, 19.8f, 20.2f, 14.0f, 19.95f},
        // Off the right edge it comes back on the left.
        SteerCase{"WrapsRightToLeft", {19.0f, 20.0f, 0.0f}, {10.0f, 0.0f}, 0.5f, 19.8f, 20.2f, -25.95f, -20.0f}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Dropping 7 m within a single frame is far beyond its flying speed, so this shows that the height
// is clamped and not flown down to.
TEST_F(UFOControllableTest, PlacedAboveTheTopItIsHeldAtThirtyThree) {
  UFOControllable& saucer = Flying({0.0f, 40.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(saucer.transform().Position().y, UFOControllable::Top, 0.2f);
}

struct TractorCase {
  const char* name;
  int layer;
  bool withBody;
  bool lifted;
};

class SaucerTractorTest : public UFOControllableTest, public ::testing::WithParamInterface<TractorCase> {};

// The saucer at 20 puts its column between 9.4 and 19.4, so the thing at 12 starts well inside it.
TEST_P(SaucerTractorTest, TheBeamPullsBodiesUpAtTwiceGravitysStrength) {
  const TractorCase& c = GetParam();
  UFOControllable& saucer = Flying({0.0f, 20.0f, 0.0f});
  engine::GameObject& thing = Box("Thing", {0.0f, 12.0f, 0.0f}, c.layer, c.withBody);
  engine::Rigidbody* body = thing.GetComponent<engine::Rigidbody>();
  if (body) body->SetUseGravity(false);  // so that only the beam moves it
  // Two frames pass with the beam off, so the saucer and the thing are in the simulation before
  // the trigger is switched on.
  Frames(2);
  saucer.ShootBStart();
  Frames(45);  // 0.75 s: nearly at full pull, not yet up against the hull
  if (c.lifted) {
    // The lift cases need a body; stopping here keeps the next lines from reading through a null
    // pointer.
    ASSERT_NE(body, nullptr);
    // Smoothed towards -2 x gravity: (0, 8, 0) under the cities' gravity of 4.
    EXPECT_NEAR(body->Velocity().y, -2.0f * Gravity, 0.3f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 0.1f);
    EXPECT_GT(thing.transform().Position().y, 13.0f);
  } else {
    EXPECT_NEAR(thing.transform().Position().y, 12.0f, 1e-3f) << "left where it was";
    if (body) EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-3f);
  }
  // Let go: the trigger is off and nothing more is pulled.
  saucer.ShootBStop();
  EXPECT_FALSE(saucer.trigger->Enabled());
}

// The SAM site has a body like the car and the piece, so it is its layer that spares it. The block
// is left alone for another reason: it has no body to pull.
INSTANTIATE_TEST_SUITE_P(Things, SaucerTractorTest,
                         ::testing::Values(TractorCase{"APiece", Layers::BuildingPiece, true, true},
                                           TractorCase{"ACar", Layers::Car, true, true},
                                           TractorCase{"ASAMSite", Layers::SAMSite, true, false},
                                           TractorCase{"AColliderWithoutABody", Layers::BuildingBlock, false, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(UFOControllableTest, TheTractorBeamNeedsTheSaucerShown) {
  UFOControllable& saucer = Saucer();
  // StartTractor is called directly and not through the B button, so the refusal has to hold for
  // that call itself.
  saucer.StartTractor();
  EXPECT_FALSE(saucer.trigger->Enabled());
}

TEST_F(UFOControllableTest, AButtonSwitchesTheAttackBeamOnAndOff) {
  UFOControllable& saucer = Flying({0.0f, 20.0f, 0.0f});
  engine::ParticleSystem* ps = saucer.playerBeam->gameObject().GetComponent<engine::ParticleSystem>();
  // The beam is given its particle system by hand, so that IsPlaying below is read from the very
  // system the beam switches.
  saucer.playerBeam->part = ps;
  saucer.ShootA();
  EXPECT_TRUE(saucer.BeamOn());
  EXPECT_TRUE(ps->IsPlaying());
  saucer.ShootA();
  EXPECT_FALSE(saucer.BeamOn());
  // The third press turns the beam on again, so that DestroyUFO has a burning beam to put out.
  saucer.ShootA();
  saucer.DestroyUFO();
  EXPECT_FALSE(saucer.BeamOn()) << "a downed saucer's beam is off";
}

struct DownCase {
  const char* name;
  bool samMissile;
  bool downed;
};

class SaucerHitTest : public UFOControllableTest, public ::testing::WithParamInterface<DownCase> {};

// The same box is shot at the hull from below in both cases, and the SAMMissile component is all
// that differs. A hit by itself must therefore leave the saucer flying.
TEST_P(SaucerHitTest, OnlyASAMMissileBringsItDown) {
  const DownCase& c = GetParam();
  UFOControllable& saucer = Flying({0.0f, 20.0f, 0.0f});
  engine::GameObject& shot = Box("Shot", {0.0f, 16.0f, 0.0f}, Layers::Default);
  shot.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  // With no explosion force, the blast cannot push the saucer about, and what brings it down is
  // the touch of the missile.
  if (c.samMissile) shot.AddComponent<SAMMissile>()._explosionForce = 0.0f;
  shot.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 20.0f, 0.0f});
  // At 20 m/s, 20 frames are enough for 6.7 m, and the saucer's centre is 4 m above the shot.
  Frames(20);
  EXPECT_EQ(saucer.Shown(), !c.downed);
  // Game's flag has to follow the saucer's own state, whichever way the case goes.
  EXPECT_EQ(game->ControllableUFOIsAlive, !c.downed);
  if (c.downed) EXPECT_EQ(menu->window, 0);
}

INSTANTIATE_TEST_SUITE_P(Hits, SaucerHitTest,
                         ::testing::Values(DownCase{"BySAMMissile", true, true}, DownCase{"ByAnyOtherBody", false, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
