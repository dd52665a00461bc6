// The attack jet's run: where it dives from, when it fires, and what its crash unlocks.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RunStats.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Layers.h"
#include "game/weapons/aircraft/BomberPlaneA10.h"
#include "game/weapons/aircraft/CannonShell.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

// Stepping at this length, the 200-frame loops below cover about 3.3 seconds, a little more than
// the three-second run, so a jet that never came back would fail the check after the loop rather
// than hang it.
constexpr float Frame = 1.0f / 60.0f;

class A10Test : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // The counters are shared between tests and compared as absolute totals, so each test has to
    // start from zero.
    engine::RunStats::Clear();
    pool->_initialPoolSize = 1;
  }
  BomberPlaneA10& JetTemplate() {
    engine::Scene& t = engine::SceneManager::Templates();
    engine::GameObject& shell = t.CreateObject("Shell");
    shell.SetLayer(Layers::CarIgnored);
    shell.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    shell.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    shell.AddComponent<CannonShell>()._explosionForce = 0.0f;
    engine::GameObject& wreck = t.CreateObject("Wreck");
    engine::GameObject& piece = t.CreateObject("Piece", &wreck.transform());
    piece.AddComponent<engine::BoxCollider>().SetSize(Vec3{0.5f});
    piece.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    engine::GameObject& go = t.CreateObject("BomberPlaneA10");
    go.SetLayer(Layers::Aircraft);
    go.AddComponent<engine::BoxCollider>().SetSize({6.0f, 0.8f, 5.0f});
    go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    engine::GameObject& muzzle = t.CreateObject("Muzzle", &go.transform());
    // The jet's box reaches 2.5 ahead of its centre, so the muzzle at 3 puts each shell half a
    // metre clear of the nose.
    muzzle.transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    auto& jet = go.AddComponent<BomberPlaneA10>();
    jet._bullet = &shell;
    jet.bulletSpawn = &muzzle;
    jet.destroyedObject = &wreck;
    // With no cool-down a shell can leave on every frame of the firing window; the expected count
    // of about 45 rests on this.
    jet._fireCoolDownTime = 0.0f;
    return jet;
  }
  /// A jet called on world x = 0 (the test camera's centre).
  BomberPlaneA10& Call() {
    CameraWithInput();
    BomberPlaneA10& jet = *pool->NewObject(JetTemplate(), Vec3{0.0f}, engine::QuatIdentity);
    PointerTo({400.0f, 300.0f});
    jet.FireWeapon(*input);
    return jet;
  }
};

TEST_F(A10Test, ItDivesFromUpRightAndFiresOnlyBetweenThirtyAndFiftyFivePercentOfItsRun) {
  BomberPlaneA10& jet = Call();
  // (0, 35, 0) less twelve of its up and twelve of its forward, on the city's plane.
  EXPECT_NEAR(jet._startPos.x, 16.1f, 0.1f);
  EXPECT_NEAR(jet._startPos.y, 32.95f, 0.1f);
  // Twelve up and twelve forward at right angles make about 16.97, yet (16.1, -2.05) is only about
  // 16.2 long. The remaining 5 or so lay along z, which is dropped, hence an exact zero.
  EXPECT_EQ(jet._startPos.z, 0.0f);
  double shells = 0.0;
  float firstShot = -1.0f, lastShot = -1.0f;
  for (int i = 0; i < 200 && jet.gameObject().ActiveSelf(); ++i) {
    Frames(1, Frame);
    // A rise in the counter marks a frame that fired, and the transition read straight after it
    // tells where in the run that was.
    if (engine::RunStats::Get("a10_shells") > shells) {
      shells = engine::RunStats::Get("a10_shells");
      if (firstShot < 0.0f) firstShot = jet._transition;
      lastShot = jet._transition;
    }
  }
  EXPECT_GT(firstShot, BomberPlaneA10::ShootFrom);
  // One frame moves the run on by 1/180, about 0.0056, so the first shot has to fall within two
  // frames of the window's opening.
  EXPECT_LT(firstShot, BomberPlaneA10::ShootFrom + 0.01f);
  EXPECT_LT(lastShot, BomberPlaneA10::ShootTo);
  // One a frame over a quarter of three seconds.
  EXPECT_NEAR(shells, 0.25 * 3.0 * 60.0, 2.0);
  EXPECT_FALSE(jet.gameObject().ActiveSelf()) << "back to the pool at the end of its run";
  EXPECT_EQ(engine::RunStats::Get("a10_crashed"), 0.0);
}

// Crashing and earning the achievement are kept apart, because hitting a building does the first
// without the second.
struct CrashCase {
  const char* name;
  int layer;           // of the box in its dive; -1 for none
  bool crashes;
  bool kamikaze;
};

class A10CrashTest : public A10Test, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(A10CrashTest, OnlyTheGroundUnlocksKamikaze) {
  const CrashCase& c = GetParam();
  CreateControllers();
  BomberPlaneA10& jet = Call();
  // Half a second down its dive: 5 m along its nose from where it starts.
  const Vec3 inTheWay = jet._startPos + jet.transform().Forward() * 5.0f;
  if (c.layer >= 0) Box("Obstacle", inTheWay, c.layer, false, Vec3{4.0f});
  for (int i = 0; i < 200 && jet.gameObject().ActiveSelf(); ++i) Frames(1, Frame);
  EXPECT_FALSE(jet.gameObject().ActiveSelf()) << "back to the pool either way";
  EXPECT_EQ(engine::RunStats::Get("a10_crashed"), c.crashes ? 1.0 : 0.0);
  EXPECT_EQ(Find(AchievementType::KAMIKAZE).Unlocked(), c.kamikaze);
  // Half a second of a three-second run is a transition of about 0.17, so 0.3 leaves room to spare
  // and still rules out a jet that flew on through the box.
  if (c.crashes) { EXPECT_LT(jet._transition, 0.3f) << "it blew up where it touched"; }
}

// The last case places no box and shows that a run flown to its end counts no crash and unlocks
// nothing.
INSTANTIATE_TEST_SUITE_P(Touches, A10CrashTest,
                         ::testing::Values(CrashCase{"IntoTheGround", Layers::Ground, true, true},
                                           CrashCase{"IntoABuilding", Layers::BuildingBlock, true, false},
                                           CrashCase{"NothingInTheWay", -1, false, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
