// The SAM site's sweep, detection, cadence and destruction, and its missile's lead, turn
// limit, explosion and achievement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/RunStats.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "game/airdefence/SAMMissile.h"
#include "game/airdefence/SAMSite.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/core/ShakeManager.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

constexpr float Step = 0.02f;

class AirDefenceTest : public WeaponTest {
 protected:
  // Unlike the aircraft tests, this does not clear the run statistics. A test that counts missiles
  // clears them itself, right before the part it measures.
  void SetUp() override {
    WeaponTest::SetUp();
    CreateControllers();
    game = &World().CreateObject("Game").AddComponent<Game>();
  }

  /// A missile template of the given force.
  SAMMissile& MissileTemplate(float force = 100.0f) {
    // The missile is made among the templates, so it neither flies nor counts as one in the world
    // until it is fired or instantiated.
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("SAMMissile");
    go.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& m = go.AddComponent<SAMMissile>();
    m._explosionForce = force;
    m._blastRadius = 3.0f;
    return m;
  }
  /// A site at `at` with a turntable, a launcher and a muzzle, firing `missile`.
  SAMSite& Site(const Vec3& at, SAMMissile* missile = nullptr) {
    // The parts are nested: the site holds the turntable, which turns sideways, the turntable
    // holds the launcher, which pitches, and the launcher holds the muzzle. The muzzle therefore
    // follows both turns.
    engine::GameObject& go = Box("SAMSite", at, Layers::SAMSite, false, Vec3{2.0f, 0.7f, 2.0f});
    engine::GameObject& rot = World().CreateObject("Rot", &go.transform());
    rot.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    engine::GameObject& turret = World().CreateObject("Turret", &rot.transform());
    engine::GameObject& muzzle = World().CreateObject("SpawnPos", &turret.transform());
    muzzle.transform().SetLocalPosition({0.0f, 1.0f, 1.0f});
    auto& site = go.AddComponent<SAMSite>();
    site.rot = &rot;
    site.turret = &turret;
    site.spawnPos = &muzzle;
    // This may be null; the tests that leave it out never bring an aircraft near the site, so it
    // has nothing to fire at.
    site.samMissile = missile;
    return site;
  }
  /// An aircraft: a body on layer 17.
  engine::GameObject& Aircraft(const Vec3& at) { return Box("Saucer", at, Layers::Aircraft); }
  int Missiles() { return static_cast<int>(World().FindObjectsOfType<SAMMissile>().size()); }

  Game* game = nullptr;
};

struct SweepCase {
  const char* name;
  float wait;
  bool leftRot;
  float degreesAfterHalfASecond;  // about the vertical axis, signed
};

class SAMSweepTest : public AirDefenceTest, public ::testing::WithParamInterface<SweepCase> {};

// Measures the turn over 25 steps, half a second, from a timer and direction set by the case.
TEST_P(SAMSweepTest, TheLauncherSweepsFortyDegreesASecondWhileTheTimerIsAboveOne) {
  const SweepCase& c = GetParam();
  SAMSite& site = Site({0.0f, 0.0f, 0.0f});
  // Start has to run before the case's values are written, or it would replace them with its own.
  Frames(1, Step);  // Start picks its own first sweep
  site.wait = c.wait;
  site.leftRot = c.leftRot;
  const engine::Quat before = site.rot->transform().LocalRotation();
  Frames(25, Step);
  // Taking out the starting rotation leaves just the turn made since, so the direction Start
  // picked does not matter.
  const engine::Quat turn = glm::inverse(before) * site.rot->transform().LocalRotation();
  const float angle = engine::SignedAngle(Vec3{0.0f, 0.0f, 1.0f}, turn * Vec3{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
  // One step turns 40 x 0.02 = 0.8 degrees, so a sweep that stops a step early or late still
  // passes.
  EXPECT_NEAR(angle, c.degreesAfterHalfASecond, 1.0f);  // within one step's turn
}

// Half a second at 40 degrees a second gives 20. From 1.2 the timer reaches one after 0.2 s, which
// leaves 8 degrees, and from 0.9 there is no sweep at all.
INSTANTIATE_TEST_SUITE_P(Timers, SAMSweepTest,
                         ::testing::Values(SweepCase{"Left", 3.0f, true, 20.0f}, SweepCase{"Right", 3.0f, false, -20.0f},
                                           SweepCase{"PausesBelowOne", 0.9f, true, 0.0f},
                                           SweepCase{"StopsAtOne", 1.2f, true, 8.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AirDefenceTest, TheTimerRestartsAtThreeToFiveWholeSecondsAndTheSweepReverses) {
  SAMSite& site = Site({0.0f, 0.0f, 0.0f});
  Frames(1, Step);
  // The frame just run may already have taken one step off a fresh timer of 3, so the lower limit
  // allows for it.
  EXPECT_GE(site.wait, 3.0f - Step);
  EXPECT_LE(site.wait, 6.0f);
  // Less than one step is left, so the timer runs out in the very next frame.
  site.wait = 0.01f;
  site.leftRot = false;
  Frames(1, Step);
  EXPECT_TRUE(site.leftRot);
  const float w = site.wait;
  // The comparison is exact on purpose: the new time is a whole number, and nothing may have been
  // taken off it yet in the frame that set it.
  EXPECT_TRUE(w == 3.0f || w == 4.0f || w == 5.0f) << w;
}

/// Fire times of a site engaging a hovering aircraft from the moment it comes in.
TEST_F(AirDefenceTest, AnAircraftInTheVolumeDrawsAMissileAfterOneSecondThenEveryTwoUntilItLeaves) {
  SAMMissile& missile = MissileTemplate();
  SAMSite& site = Site({0.0f, 0.0f, 0.0f}, &missile);
  engine::GameObject& saucer = Aircraft({40.0f, 10.0f, 0.0f});  // outside the volume
  // A kinematic body stays where it is put, so the aircraft hovers and moves only when the test
  // moves it.
  saucer.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  engine::RunStats::Clear();
  // The site is first given ten frames with the aircraft out of reach, to show that it does not
  // lock on at that distance.
  Frames(10, Step);
  EXPECT_EQ(site.target.Get(), nullptr);
  saucer.transform().SetPosition({6.0f, 12.0f, 0.0f});
  std::vector<float> fireTimes;
  double fired = 0.0;
  for (int i = 1; i <= 300; ++i) {  // six seconds
    Frames(1, Step);
    // The aircraft has to be the target by the second frame after it comes in.
    if (i == 2) {
      EXPECT_EQ(site.target.Get(), &saucer);
    }
    // Each rise of the counter marks a launch, and the frame number times the step gives its time
    // since the aircraft came in.
    if (engine::RunStats::Get("sam_missiles_fired") > fired) {
      fired = engine::RunStats::Get("sam_missiles_fired");
      fireTimes.push_back(static_cast<float>(i) * Step);
    }
  }
  // Launches at 1, 3 and 5 s fit into the six seconds, and the next would be due at 7. The check
  // stops the test if there are fewer, since the lines below index all three.
  ASSERT_EQ(fireTimes.size(), 3u);
  EXPECT_NEAR(fireTimes[0], 1.0f, 4 * Step);
  EXPECT_NEAR(fireTimes[1], 3.0f, 4 * Step);
  EXPECT_NEAR(fireTimes[2], 5.0f, 4 * Step);
  // The launcher has turned to face it (+x) and pitched up at it.
  EXPECT_GT((site.rot->transform().Rotation() * Vec3{0.0f, 0.0f, 1.0f}).x, 0.95f);
  EXPECT_GT((site.turret->transform().Rotation() * Vec3{0.0f, 0.0f, 1.0f}).y, 0.5f);
  // Out of the volume: dropped, and no more missiles.
  saucer.transform().SetPosition({60.0f, 12.0f, 0.0f});
  Frames(2, Step);
  EXPECT_EQ(site.target.Get(), nullptr);
  // Three more seconds are longer than the two between launches, so a site still firing would give
  // itself away.
  Frames(150, Step);
  EXPECT_EQ(engine::RunStats::Get("sam_missiles_fired"), 3.0);
}

TEST_F(AirDefenceTest, OnlyAircraftAreEngaged) {
  SAMSite& site = Site({0.0f, 0.0f, 0.0f});
  // Both boxes are held still above the site, nearer to it than the spot where the saucer of the
  // test above was picked up. Their layer is what keeps them from being engaged.
  Box("Crate", {4.0f, 8.0f, 0.0f}, Layers::Default).GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  Box("Plane", {-4.0f, 8.0f, 0.0f}, Layers::Plane).GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  Frames(5, Step);
  EXPECT_EQ(site.target.Get(), nullptr);
}

struct KnockCase {
  const char* name;
  float speed;
  bool destroyed;
};

class SAMKnockTest : public AirDefenceTest, public ::testing::WithParamInterface<KnockCase> {};

// Drops a rock on the site and checks both the site and the counts on Game. One knock under the
// limit of 2 and one well over it are tried.
TEST_P(SAMKnockTest, AKnockHarderThanTwoDestroysTheSiteOnce) {
  const KnockCase& c = GetParam();
  // A weak handle: a destroyed site's object is freed within the frames below.
  const engine::Ref<SAMSite> site = &Site({0.0f, 0.0f, 0.0f});
  Frames(1, Step);
  EXPECT_EQ(game->SAMSitesFound, 1);
  engine::GameObject& rock = Box("Rock", {0.0f, 1.0f, 0.0f}, Layers::BuildingPiece);
  rock.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, -c.speed, 0.0f});
  Frames(20, Step);
  // A site already freed counts as destroyed. The handle is tested first, so alive is read only
  // while the site is still there.
  EXPECT_EQ(!site || !site->alive, c.destroyed);
  // The rock may go on touching the site during the 20 frames, but the count must stop at one.
  EXPECT_EQ(game->SAMSitesDestroyed, c.destroyed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SAMKnockTest,
                         ::testing::Values(KnockCase{"Nudge", 1.0f, false}, KnockCase{"Hard", 6.0f, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The missile faces -z while its lead point lies in the plane z = 0, so it has 90 degrees to turn.
// That is well over the limit, and the turn made in one step must be exactly the limit.
TEST_F(AirDefenceTest, TheMissileLeadsByTheTimeTheDistanceTakesAtThirtyAndTurnsThirtyDegreesAStep) {
  engine::GameObject& target = Aircraft({30.0f, 0.0f, 0.0f});
  auto* body = target.GetComponent<engine::Rigidbody>();
  body->SetIsKinematic(false);
  body->SetUseGravity(false);
  body->SetVelocity({0.0f, 5.0f, 0.0f});
  SAMMissile& t = MissileTemplate();
  engine::GameObject& go = engine::Instantiate(t.gameObject(), Vec3{0.0f}, engine::LookRotation({0.0f, 0.0f, -1.0f}));
  SAMMissile& m = *go.GetComponent<SAMMissile>();
  m.OnSpawn(&target);
  const Vec3 lead = m.LeadPoint();
  EXPECT_NEAR(lead.x, 30.0f, 1e-3f);
  EXPECT_NEAR(lead.y, 5.0f, 1e-3f);  // 30 m away: one second at 30 m/s, 5 m/s upwards
  const Vec3 before = go.transform().Forward();
  // Calling FixedUpdate directly gives one steering step and no physics, so neither the missile
  // nor the target moves in between.
  m.FixedUpdate();
  EXPECT_NEAR(engine::Angle(before, go.transform().Forward()), 30.0f, 0.3f);
  // It starts from rest, so its speed after one step is Thrust x 0.02.
  EXPECT_NEAR(glm::length(go.GetComponent<engine::Rigidbody>()->Velocity()), Step * SAMMissile::Thrust, 1e-3f);
}

struct MissileHitCase {
  const char* name;
  bool hitsWeapon;
  float force;
  bool unlocks;
  bool blasts;
};

class SAMMissileHitTest : public AirDefenceTest, public ::testing::WithParamInterface<MissileHitCase> {};

// The wall stands between the missile and its aim, so the missile strikes the wall and not the
// aircraft. Its underside is at 4.5 and the missile starts at 3, so it has 1.3 m to fly, less its
// radius already counted.
TEST_P(SAMMissileHitTest, ItExplodesOnceOnTouchAndOnlyAWeaponHitUnlocksDefendingTheSkies) {
  const MissileHitCase& c = GetParam();
  engine::GameObject& aim = Aircraft({0.0f, 20.0f, 0.0f});
  aim.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  engine::GameObject& wall = Box("Wall", {0.0f, 5.0f, 0.0f}, Layers::Ground, true, Vec3{4.0f, 1.0f, 4.0f});
  wall.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  // A Charge on the wall is what makes it a weapon in the missile's eyes; the wall is otherwise
  // the same in each case.
  if (c.hitsWeapon) wall.AddComponent<Charge>();
  engine::GameObject& crate = Box("Crate", {2.5f, 4.0f, 0.0f}, Layers::BuildingPiece);  // within the blast
  // Without gravity the crate stays at rest unless the blast moves it, so any speed it has at the
  // end came from the explosion.
  crate.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  SAMMissile& t = MissileTemplate(c.force);
  engine::GameObject& go = engine::Instantiate(t.gameObject(), Vec3{0.0f, 3.0f, 0.0f}, engine::LookRotation({0.0f, 1.0f, 0.0f}));
  SAMMissile& m = *go.GetComponent<SAMMissile>();
  m.OnSpawn(&aim);
  const engine::Ref<SAMMissile> ref(&m);
  engine::RunStats::Clear();
  // The shake is zeroed, so that the exact 1.0 checked at the end belongs to this one explosion.
  ShakeManager::_shakeIntensity = 0.0f;
  Frames(20, Step);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(engine::RunStats::Get("sam_missiles_exploded"), 1.0);
  EXPECT_EQ(Find(AchievementType::DEFENDING_THE_SKIES).Unlocked(), c.unlocks);
  EXPECT_EQ(glm::length(crate.GetComponent<engine::Rigidbody>()->Velocity()) > 0.01f, c.blasts);
  EXPECT_FLOAT_EQ(ShakeManager::_shakeIntensity, 1.0f);
}

// A force of 0.005 still explodes, counts and shakes the camera, but it must leave the crate
// unmoved.
INSTANTIATE_TEST_SUITE_P(Hits, SAMMissileHitTest,
                         ::testing::Values(MissileHitCase{"Ground", false, 100.0f, false, true},
                                           MissileHitCase{"Weapon", true, 100.0f, true, true},
                                           MissileHitCase{"NoForce", false, 0.005f, false, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AirDefenceTest, AMissileWhoseTargetIsSwitchedOffExplodesWhereItIs) {
  engine::GameObject& aim = Aircraft({0.0f, 20.0f, 0.0f});
  aim.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  SAMMissile& t = MissileTemplate();
  engine::GameObject& go = engine::Instantiate(t.gameObject(), Vec3{0.0f}, engine::QuatIdentity);
  SAMMissile& m = *go.GetComponent<SAMMissile>();
  m.OnSpawn(&aim);
  const engine::Ref<SAMMissile> ref(&m);
  engine::RunStats::Clear();
  Frames(2, Step);
  // The missile has to survive the first two frames, otherwise the switched-off target would not
  // be what set it off.
  ASSERT_NE(ref.Get(), nullptr);
  // The position is copied now, because the object is gone after the next frame.
  const Vec3 where = go.transform().Position();
  aim.SetActive(false);
  Frames(1, Step);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(engine::RunStats::Get("sam_missiles_exploded"), 1.0);
  // The missile was still near its start, far below the aircraft at 20, so this explosion was no
  // hit.
  EXPECT_LT(where.y, 2.0f);
}

}  // namespace
