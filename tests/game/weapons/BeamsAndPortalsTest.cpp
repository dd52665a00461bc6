// The particle beam riding the roofs and fading, the saucer's beam removing a piece
// once, and the portal pair sending bodies from one to the other.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/city/DebrisManager.h"
#include "game/core/Layers.h"
#include "game/weapons/beams/ParticleBeam.h"
#include "game/weapons/beams/ParticleBeamFire.h"
#include "game/weapons/beams/PlayerBeam.h"
#include "game/weapons/beams/Portal.h"
#include "game/weapons/beams/PortalController.h"
#include "game/weapons/beams/PortalWeapon.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Tests three ways of acting on the world from a distance. A beam is switched on, moved by
// PositionBeam and fades over the frames; a saucer's beam removes pieces, told directly or by its
// particles; a pair of portals passes bodies on. Most tests build the objects by hand and call
// their methods in the order the game would, with frames in between for time and physics. The two
// menu tests go through the pointer, the weapon template and the pool instead.
class BeamTest : public WeaponTest {
 protected:
  void TearDown() override {
    World().Clear(false);
    WeaponTest::TearDown();
  }
  ParticleBeam& Beam() {
    engine::GameObject& go = World().CreateObject("ParticleBeam");
    engine::GameObject& look = World().CreateObject("Beam", &go.transform());
    look.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>("Additive"));
    auto& beam = go.AddComponent<ParticleBeam>();
    beam.beamObject = &look;
    beam._selectableLayers = Layers::Mask(Layers::Default);
    beam._blastRadius = 1.0f;
    beam._hitDelay = 0.5f;
    beam._blastForce = 6.0f;
    beam.Awake();  // the look was added after the component
    return beam;
  }
  /// A static roof: a box whose top is at `top`, at depth z.
  void Roof(float x, float z, float top) { Box("Roof", {x, top - 1.0f, z}, 0, false, {3.0f, 2.0f, 1.5f}); }
};

struct RoofCase {
  const char* name;
  std::vector<Vec3> roofs;  // x, z, top
  float standsAt;
};

class BeamRoofTest : public BeamTest, public ::testing::WithParamInterface<RoofCase> {};

// Sets the beam down over a few roofs and reads its height, which must be that of the tallest roof
// in its line of depth, near or far.
TEST_P(BeamRoofTest, TheBeamStandsOnTheHighestRoofUnderIt) {
  const RoofCase& c = GetParam();
  // The vector is only a carrier here: y holds the depth and z the top of the roof.
  for (const Vec3& r : c.roofs) Roof(r.x, r.y, r.z);
  ParticleBeam& beam = Beam();
  // The starting height of 3 is what the case without a roof expects to find unchanged.
  beam.transform().SetPosition({0.0f, 3.0f, 0.0f});
  beam.Activate(0.0f, 0.0f);
  beam.PositionBeam({0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(beam.transform().Position().y, c.standsAt, 1e-3f);
}

// With tops of 2 at z -6 and 8 at z 4 the beam stands at 8, so the first roof met does not decide.
// The roof at x 6 is 3 wide and spans 4.5 to 7.5; it misses a beam at x 0 although its top of 9 is
// the highest.
INSTANTIATE_TEST_SUITE_P(
    Roofs, BeamRoofTest,
    ::testing::Values(RoofCase{"FrontOnly", {{0.0f, -6.0f, 2.0f}}, 2.0f},
                      RoofCase{"TallerBehind", {{0.0f, -6.0f, 2.0f}, {0.0f, 4.0f, 8.0f}}, 8.0f},
                      RoofCase{"GapUnderTheFirstRay", {{0.0f, 0.0f, 5.0f}}, 5.0f},
                      RoofCase{"NothingKeepsItsHeight", {}, 3.0f},
                      RoofCase{"RoofBesideIsIgnored", {{6.0f, 0.0f, 9.0f}, {0.0f, 2.0f, 4.0f}}, 4.0f}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(BeamTest, TheBeamFollowsThePointerAndHitsOnlyAfterItsDelay) {
  Roof(0.0f, 0.0f, 2.0f);
  ParticleBeam& beam = Beam();
  beam.Activate(0.0f, 0.0f);
  // About 0.7 m from the foot of the beam on the roof, so it is inside the blast radius of 1.
  engine::GameObject& piece = Box("Piece", {0.5f, 2.6f, 0.0f}, 0, true, Vec3{0.3f});
  engine::Rigidbody& body = *piece.GetComponent<engine::Rigidbody>();
  // Without gravity the piece stays exactly at rest, which the comparison with zero below needs.
  body.SetUseGravity(false);

  // One turn of the beam's use: time passes first, then the beam is moved, so each move works with
  // the 0.1 s just gone by.
  auto frame = [&](float x) {
    Frames(1, 0.1f);
    beam.PositionBeam({x, 0.0f, 0.0f});
  };
  frame(0.5f);
  EXPECT_NEAR(beam.transform().Position().x, 0.5f * 0.15f, 1e-4f) << "follows by 1.5 x frame time of the way";
  for (int i = 0; i < 3; ++i) frame(0.5f);  // 0.4 s, inside the delay
  Frames(1, 0.02f);
  EXPECT_EQ(body.Velocity(), Vec3{0.0f});
  // Brings the time since switching on from 0.42 s to 0.72 s, past the delay of 0.5 s.
  for (int i = 0; i < 3; ++i) frame(0.5f);
  Frames(1, 0.02f);
  EXPECT_GT(glm::length(body.Velocity()), 0.1f) << "hit once the delay ran out";
}

TEST_F(BeamTest, TheBeamFadesInAndOutWithinAQuarterOfASecond) {
  ParticleBeam& beam = Beam();
  // 1 is fully faded out and 0 fully visible.
  EXPECT_FLOAT_EQ(beam.Transition(), 1.0f);
  EXPECT_TRUE(!InputProcess::BeamFiring());
  beam.Activate(0.0f, 0.0f);
  EXPECT_TRUE(InputProcess::BeamFiring()) << "pointer input holds the camera still";
  Frames(3, 0.05f);
  // The fade runs at 4 per second: 0.15 s takes it from 1 to 1 - 0.6 = 0.4.
  EXPECT_NEAR(beam.Transition(), 0.4f, 1e-4f);
  Frames(3, 0.05f);
  // Another 0.15 s would lead to -0.2, so this also shows that the value is held at 0.
  EXPECT_FLOAT_EQ(beam.Transition(), 0.0f);
  beam.Deactivate();
  // Five frames of 0.05 s are just the quarter second needed to get back from 0 to 1.
  Frames(5, 0.05f);
  EXPECT_FLOAT_EQ(beam.Transition(), 1.0f);
  EXPECT_FALSE(InputProcess::BeamFiring());
}

TEST_F(BeamTest, TheMenusBeamFiresWhileThePointerIsHeld) {
  CameraWithInput();
  Roof(0.0f, 0.0f, 2.0f);
  ParticleBeam& beam = Beam();
  auto& tmpl = engine::SceneManager::Templates().CreateObject("ParticleBeam").AddComponent<ParticleBeamFire>();
  tmpl._fireCoolDownTime = 0.1f;
  Select(tmpl);
  Press({400.0f + 60.0f, 300.0f});  // two units right of the middle
  // The weapon taken from the pool only does the firing; the beam that lights up is the one
  // already standing in the world.
  EXPECT_TRUE(beam.IsActive());
  EXPECT_NEAR(beam.transform().Position().x, 2.0f, 1e-3f) << "switched on under the pointer";
  // Each frame of 1/60 s leaves 1 - 1.5 / 60 = 0.975 of the distance, so after twenty frames about
  // 0.6 of the 2 units remain, near x 1.2.
  for (int i = 0; i < 20; ++i) PointerTo({400.0f, 300.0f});
  EXPECT_NEAR(beam.transform().Position().x, 2.0f * std::pow(1.0f - 1.5f / 60.0f, 20.0f), 0.05f) << "follows the held pointer";
  EXPECT_NEAR(beam.transform().Position().y, 2.0f, 1e-3f) << "on the roof";
  Release({400.0f, 300.0f});
  // The switch-off is checked after a further frame in which the release is seen.
  Frames(1);
  EXPECT_FALSE(beam.IsActive());
  EXPECT_EQ(PoolManager::QueuedCount("ParticleBeam"), 10u) << "the firing copy is back in the pool";
}

TEST_F(BeamTest, ThePlayersBeamRemovesAPieceOnlyOnce) {
  World().CreateObject("DebrisManager").AddComponent<DebrisManager>();
  engine::GameObject& saucer = World().CreateObject("Beam");
  auto& beam = saucer.AddComponent<PlayerBeam>();
  beam.disintegrateRadius = 2.0f;
  engine::GameObject& piece = Box("Piece", {1.0f, 0.0f, 0.0f}, Layers::BuildingPiece, true, Vec3{0.3f});
  // The hit is 1 m from the saucer, inside the radius of 2, so the piece is removed and not
  // pushed.
  beam.BlastObject(piece, {1.0f, 0.0f, 0.0f});
  // The piece is only marked here and still exists until the frame ends, so the second call below
  // may be given it again.
  EXPECT_TRUE(piece.IsDestroying());
  beam.BlastObject(piece, {1.0f, 0.0f, 0.0f});  // a second particle in the same frame
  EXPECT_EQ(beam._destroyedPieces.size(), 1u);
  Frames(1);
  // At 5 m it lies outside the radius of 2.
  engine::GameObject& far = Box("Far", {5.0f, 0.0f, 0.0f}, Layers::BuildingPiece, true, Vec3{0.3f});
  beam.BlastObject(far, {5.0f, 0.0f, 0.0f});
  EXPECT_FALSE(far.IsDestroying()) << "beyond the beam's disintegration radius: pushed";
}

TEST_F(BeamTest, ThePlayersBeamBlastsWhatItsParticlesHitAndStopsWhenTold) {
  World().CreateObject("DebrisManager").AddComponent<DebrisManager>();
  engine::GameObject& saucer = World().CreateObject("PlayerBeam");
  saucer.transform().SetPosition({0.0f, 3.0f, 0.0f});
  auto& ps = saucer.AddComponent<engine::ParticleSystem>();
  ps.playOnAwake = false;
  ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  ps.shape = engine::ParticleSystem::ShapeType::None;
  ps.shapeRotation = {90.0f, 0.0f, 0.0f};  // straight down
  ps.rateOverTime = 120.0f;
  // At 20 m/s a drop needs about 0.13 s from the saucer at y 3 to the piece's top at 0.5, well
  // within its life of a second.
  ps.startSpeed = 20.0f;
  ps.startLifetime = 1.0f;
  ps.startSize = 0.2f;
  ps.collisionEnabled = true;
  ps.collidesWith = Layers::Mask(Layers::BuildingPiece);
  ps.Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);  // it started when it was added
  auto& beam = saucer.AddComponent<PlayerBeam>();
  beam.Awake();  // finds the particle system added before it
  // More than the 3 m between saucer and piece, so that a hit removes the piece and does not just
  // push it.
  beam.disintegrateRadius = 4.0f;
  engine::GameObject& piece = Box("Piece", {0.0f, 0.0f, 0.0f}, Layers::BuildingPiece, true, Vec3{1.0f});
  // Keeps the piece under the saucer during the frames before the beam is fired.
  piece.GetComponent<engine::Rigidbody>()->SetUseGravity(false);

  Frames(20);
  EXPECT_FALSE(piece.IsDestroying()) << "nothing until the saucer fires";
  beam.FireBeam();
  // Stops at the first removal, or after thirty frames so that a beam that never hits fails the
  // assert below.
  for (int i = 0; i < 30 && beam._destroyedPieces.empty(); ++i) Frames(1);
  ASSERT_EQ(beam._destroyedPieces.size(), 1u) << "the piece is removed once, however many particles hit it";
  // More particles may arrive in these frames; the list of removed pieces must not grow.
  Frames(10);
  EXPECT_EQ(beam._destroyedPieces.size(), 1u);
  beam.StopBeam();
  EXPECT_FALSE(ps.IsEmitting());
}

// Builds a controller and two portals that name each other as the way out. They wait closed, far
// below the origin, until ActivatePortal moves one to a tapped point.
class PortalTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    auto& controller = World().CreateObject("PortalController").AddComponent<PortalController>();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& go = World().CreateObject("Portal" + std::to_string(i));
      go.tag = i == 0 ? "PortalA" : "PortalB";
      // At y -50 and -60, away from anything the tests place, and with the trigger disabled until
      // the portal is opened.
      go.transform().SetPosition({0.0f, -50.0f - 10.0f * static_cast<float>(i), 0.0f});
      auto& box = go.AddComponent<engine::BoxCollider>();
      box.SetSize({2.0f, 1.0f, 2.0f});
      box.SetIsTrigger(true);
      box.SetEnabled(false);
      portals[i] = &go.AddComponent<Portal>();
      controller._portal[static_cast<size_t>(i)] = portals[i];
    }
    // The link goes both ways, so either portal can be the entrance.
    portals[0]->_connectedPortal = portals[1];
    portals[1]->_connectedPortal = portals[0];
    // The local reference hides the member of the same name, hence the this.
    this->controller = &controller;
  }
  void TearDown() override {
    World().Clear(false);
    WeaponTest::TearDown();
  }
  engine::Rigidbody& Falling(const Vec3& at, const Vec3& velocity) {
    engine::Rigidbody& body =
        *Box("Rubble", at, Layers::BuildingPiece, true, Vec3{0.3f}).GetComponent<engine::Rigidbody>();
    body.SetVelocity(velocity);
    return body;
  }
  Portal* portals[2] = {nullptr, nullptr};
  PortalController* controller = nullptr;
};

TEST_F(PortalTest, PortalsOpenInTurn) {
  const Vec3 taps[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  // The portals alternate, so the third tap moves the first portal again and a third is never
  // opened.
  const int opened[] = {0, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    controller->ActivatePortal(taps[i]);
    EXPECT_EQ(portals[opened[i]]->transform().Position(), taps[i]);
    EXPECT_TRUE(portals[opened[i]]->IsOpen());
  }
}

struct PassageCase {
  const char* name;
  Vec3 velocity;
  // The drag the body must have after coming out: none for the slow body, 0.5 for the fast one.
  float drag;
};

class PortalPassageTest : public PortalTest, public ::testing::WithParamInterface<PassageCase> {};

TEST_P(PortalPassageTest, ABodyFallingIntoOnePortalLeavesTheOtherWithItsVelocity) {
  const PassageCase& c = GetParam();
  // The two are about 14.4 m apart, so a body can get within 3 m of the exit in time only by being
  // sent through.
  const Vec3 entry{0.0f, 0.0f, 0.0f}, exit{12.0f, 8.0f, 0.0f};
  // Portals open in turn: the first call places PortalA as the entrance, the second PortalB as the
  // exit.
  controller->ActivatePortal(entry);
  controller->ActivatePortal(exit);
  engine::Rigidbody& body = Falling({0.0f, 0.8f, 0.0f}, c.velocity);
  int steps = 0;
  // At most fifty steps, one second, so a body that never comes out fails the test instead of
  // hanging it.
  while (glm::distance(body.Position(), exit) > 3.0f && steps < 50) {
    Frames(1, 0.02f);
    ++steps;
  }
  ASSERT_LT(steps, 50) << "never came out of the exit";
  // The velocity it went in with, less what the exit's drag has taken since.
  EXPECT_NEAR(body.Velocity().x, c.velocity.x, 0.03f * std::abs(c.velocity.x) + 0.01f);
  // The allowance is 3 per cent plus 0.01: for the fast body, 0.76 on a fall of 25.
  EXPECT_NEAR(body.Velocity().y, c.velocity.y, 0.03f * std::abs(c.velocity.y) + 0.01f);
  EXPECT_FLOAT_EQ(body.Drag(), c.drag);
  EXPECT_EQ(body.gameObject().tag, "PortalB") << "marked while inside the exit";
  // In 0.8 s even the slow body, at 5 m/s, covers about 4 m and gets clear of the exit, where its
  // tag changes.
  Frames(40, 0.02f);
  EXPECT_GT(glm::distance(body.Position(), exit), 1.5f) << "not sent back by the exit";
  EXPECT_EQ(body.gameObject().tag, "NoPortal");
}

INSTANTIATE_TEST_SUITE_P(Speed, PortalPassageTest,
                         ::testing::Values(PassageCase{"Slow", {0.5f, -5.0f, 0.0f}, 0.0f},
                                           PassageCase{"Fast", {2.0f, -25.0f, 0.0f}, 0.5f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PortalTest, WithOnePortalOpenBodiesFallThroughUnchanged) {
  // The partner stays parked below with its trigger disabled, so there is nowhere to send a body.
  controller->ActivatePortal({0.0f, 0.0f, 0.0f});
  engine::Rigidbody& body = Falling({0.0f, 0.8f, 0.0f}, {0.0f, -5.0f, 0.0f});
  Frames(20, 0.02f);
  // Twenty steps of 0.02 s at a steady 5 m/s take it from 0.8 to -1.2, straight through the open
  // portal.
  EXPECT_NEAR(body.Position().y, 0.8f - 5.0f * 0.4f, 0.05f);
  // The tag it was made with: a body that is not sent through is never marked, not even as
  // NoPortal.
  EXPECT_EQ(body.gameObject().tag, "Untagged");
}

TEST_F(PortalTest, ThePortalWeaponOpensAPortalUnderThePointer) {
  CameraWithInput();
  auto& tmpl = engine::SceneManager::Templates().CreateObject("Portal").AddComponent<PortalWeapon>();
  // Thirty pixels make one unit, so 90 and 60 pixels from the middle are x 3 and y 2.
  engine::Input::Writer::PointerMoved({400.0f + 90.0f, 300.0f + 60.0f});
  Frames(1);
  PortalWeapon* weapon = pool->NewObject(tmpl, Vec3{0.0f}, engine::QuatIdentity);
  weapon->FireWeapon(*input);
  EXPECT_NEAR(portals[0]->transform().Position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(portals[0]->transform().Position().y, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(portals[0]->transform().Position().z, 0.0f);
  // Its work is done in the one call, so it is back in the pool without a frame passing.
  EXPECT_TRUE(weapon->InPool());
}

}  // namespace
