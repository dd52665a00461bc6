// Balloons: tied by a spring to what was tapped, lifting with one and a half times
// gravity, and popping high up, from hard knocks and from damage.
#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/weapons/aircraft/ControllableMissile.h"
#include "game/weapons/balloons/Balloon.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Fires balloons from the pool through the pointer input, then checks the string, the lift, the
// pops and the achievement. BalloonTest builds one template per test, and Fire takes a balloon
// made from it and fires it at a screen point. The parameterised suites derive from that fixture
// and run one test body over a table of cases. Centre is the middle of the 800 x 600 screen, which
// the camera sees as the world's x = 0, y = 0, so whatever stands at the origin is what gets
// tapped.
constexpr Vec2 Centre{400.0f, 300.0f};

class BalloonTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // Must follow the base SetUp, which sets gravity to zero; the lift and the crates' weight both
    // need a downward pull.
    engine::Physics::SetGravity({0.0f, -4.0f, 0.0f});
    CameraWithInput();
    Frames(1);
  }
  void TearDown() override {
    // The world is emptied before the base TearDown clears the templates, so the balloons go
    // before the template and burst effect they were made from.
    World().Clear(false);
    WeaponTest::TearDown();
  }
  // Sets no hit points, so the tests rely on the balloon's own starting value of 10.
  Balloon& BalloonTemplate() {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("Balloon");
    go.SetLayer(Layers::Balloon);
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetCenter({0.0f, 1.0f, 0.0f});
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetMass(0.2f);
    body.SetDrag(1.0f);
    auto& b = go.AddComponent<Balloon>();
    b.lineRenderer = &go.AddComponent<engine::LineRenderer>();
    // Inverting the two layer bits leaves every layer in the blast mask except balloons and
    // ground.
    b._blastHitLayerMask = ~((1 << Layers::Balloon) | (1 << Layers::Ground));
    b.ground = 1 << Layers::Ground;
    auto& pop = engine::SceneManager::Templates().CreateObject("BalloonPop").AddComponent<GfxEffect>();
    pop._timeBeforeRecycle = -1.0f;
    b._blastPsTemplate = &pop;
    return b;
  }
  // Needs the pool and input made in SetUp. The balloon is spawned at the world origin whatever
  // the screen point, and FireWeapon then runs at once, so a refused shot is already back in the
  // pool on return.
  Balloon* Fire(Vec2 screen) {
    if (!_template) _template = &BalloonTemplate();
    engine::Input::Writer::PointerMoved(screen);
    Frames(1);  // the input sees the pointer from the next frame on
    Balloon* b = pool->NewObject(*_template, Vec3{0.0f}, engine::QuatIdentity);
    b->FireWeapon(*input);
    return b;
  }
  /// A floor under the origin: a static slab whose top is at y = -0.5.
  void Floor() { Box("Floor", {0.0f, -1.0f, 0.0f}, 0, false, {40.0f, 1.0f, 10.0f}); }
  // Made on the first Fire and reused after that; it starts null again in each test because every
  // test gets a new fixture object.
  Balloon* _template = nullptr;
};

struct LiftCase {
  const char* name;
  float mass;
  bool lifted;
};

class BalloonLiftTest : public BalloonTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(BalloonLiftTest, ABalloonLiftsALightBodyButNotAHeavyOne) {
  const LiftCase& c = GetParam();
  Floor();
  // A unit cube centred at y = 0 has its underside at -0.5, exactly on the floor's top, so it
  // starts at rest and any later height comes from the balloon.
  engine::GameObject& crate = Box("Crate", {0.0f, 0.0f, 0.0f}, 0, true, Vec3{1.0f});
  crate.GetComponent<engine::Rigidbody>()->SetMass(c.mass);
  Balloon* b = Fire(Centre);
  ASSERT_EQ(b->target.Get(), &crate);
  ASSERT_NE(b->String(), nullptr);
  EXPECT_EQ(b->String()->ConnectedBody(), crate.GetComponent<engine::Rigidbody>());
  EXPECT_EQ(b->lineRenderer->PositionCount(), 2);

  // 90 frames of 1/60 s give 1.5 s, enough to finish inflating and to raise the light crate past
  // 0.5.
  Frames(90, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(b->transform().LocalScale().x, 1.0f) << "fully inflated";
  const float height = crate.transform().Position().y;
  EXPECT_EQ(height > 0.5f, c.lifted) << height;
  EXPECT_TRUE(b->alive);
  EXPECT_GT(b->transform().Position().y, 0.5f) << "it floats either way";
}

// Under gravity 4 the crates weigh 0.2 * 4 = 0.8 and 5 * 4 = 20, well to either side of what one
// balloon can raise.
INSTANTIATE_TEST_SUITE_P(Mass, BalloonLiftTest,
                         ::testing::Values(LiftCase{"Light", 0.2f, true}, LiftCase{"Heavy", 5.0f, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct HeightCase {
  const char* name;
  float y;
  bool popped;
};

class BalloonHeightTest : public BalloonTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(BalloonHeightTest, ABalloonAboveThirtyPopsWithinAFrame) {
  const HeightCase& c = GetParam();
  Balloon* b = Fire(Centre);  // nothing under the pointer: it floats loose
  ASSERT_FALSE(b->target);
  b->transform().SetPosition({0.0f, c.y, 0.0f});
  Frames(1);
  EXPECT_EQ(b->InPool(), c.popped);
  EXPECT_EQ(!b->alive, c.popped);
}

// The heights lie half a unit either side of the limit of 30, so the drift of a single frame
// should not carry the lower one across.
INSTANTIATE_TEST_SUITE_P(Height, BalloonHeightTest,
                         ::testing::Values(HeightCase{"Below", 29.5f, false}, HeightCase{"Above", 30.5f, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct KnockCase {
  const char* name;
  float speed;
  float hpLeft;
};

class BalloonKnockTest : public BalloonTest, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(BalloonKnockTest, OnlyKnocksFasterThanFiveCostHitPoints) {
  const KnockCase& c = GetParam();
  Balloon* b = Fire(Centre);
  // The collision is built by hand and passed straight in, so the speed is exact; its gameObject
  // is left unset, which the balloon has to accept.
  engine::Collision knock;
  knock.relativeVelocity = {0.0f, -c.speed, 0.0f};
  b->OnCollisionEnter(knock);
  EXPECT_FLOAT_EQ(b->hp, c.hpLeft);
  EXPECT_EQ(b->InPool(), c.hpLeft <= 0.0f);
}

// The cost is the speed above 5: 12 takes 7 of the 10 points and leaves 3, while 15 takes all 10,
// and reaching exactly zero already pops.
INSTANTIATE_TEST_SUITE_P(Speed, BalloonKnockTest,
                         ::testing::Values(KnockCase{"Five", 5.0f, 10.0f}, KnockCase{"Twelve", 12.0f, 3.0f},
                                           KnockCase{"Fifteen", 15.0f, 0.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct HitByCase {
  const char* name;
  bool steeredMissile;
  float speed;
  bool popArtist;
};

class BalloonHitByTest : public BalloonTest, public ::testing::WithParamInterface<HitByCase> {};

TEST_P(BalloonHitByTest, OnlyTheSteeredMissileUnlocksPopArtistEvenWhenTheBalloonSurvives) {
  const HitByCase& c = GetParam();
  CreateControllers();
  Balloon* b = Fire(Centre);
  engine::GameObject& other = World().CreateObject("Other");
  if (c.steeredMissile) other.AddComponent<ControllableMissile>();
  engine::Collision knock;
  knock.relativeVelocity = {0.0f, -c.speed, 0.0f};
  knock.gameObject = &other;
  b->OnCollisionEnter(knock);
  EXPECT_EQ(Find(AchievementType::POP_ARTIST).Unlocked(), c.popArtist);
}

// The first case is slower than 5, so it costs nothing and still unlocks; the last costs 15 points
// and pops the balloon, yet unlocks nothing.
INSTANTIATE_TEST_SUITE_P(Hitter, BalloonHitByTest,
                         ::testing::Values(HitByCase{"MissileGrazingIt", true, 2.0f, true},
                                           HitByCase{"MissilePoppingIt", true, 20.0f, true},
                                           HitByCase{"AnythingElse", false, 20.0f, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(BalloonTest, APopByDamageLetsGoOfTheStringAndShowsTheBurst) {
  Floor();
  Box("Crate", {0.0f, 0.0f, 0.0f}, 0, true, Vec3{1.0f});
  Balloon* b = Fire(Centre);
  Frames(2);
  // 10 - 4 leaves 6, so the second hit of 6 lands exactly on zero.
  b->Damage(4.0f);
  EXPECT_TRUE(b->alive);
  b->Damage(6.0f);
  EXPECT_FALSE(b->alive);
  EXPECT_TRUE(b->InPool());
  EXPECT_EQ(b->lineRenderer->PositionCount(), 0);
  // The line is emptied at once, but the joint and the burst are looked up only after a frame has
  // passed. The burst's template lives outside the world, so the count of one is the spawned
  // effect alone.
  Frames(1);
  EXPECT_EQ(b->gameObject().GetComponent<engine::SpringJoint>(), nullptr) << "the string is cut";
  EXPECT_EQ(World().FindObjectsOfType<GfxEffect>().size(), 1u);
}

TEST_F(BalloonTest, ASpawnPointUnderTheGroundSendsTheBalloonBackUncounted) {
  // Ten units high around y = 2, the hill spans y = -3 to 7 and so encloses the origin, where Fire
  // spawns the balloon.
  Box("Hill", {0.0f, 2.0f, 0.0f}, Layers::Ground, false, {10.0f, 10.0f, 10.0f}).SetLayer(Layers::Ground);
  const size_t waiting = PoolManager::QueuedCount("Balloon");
  Balloon* b = Fire(Centre);
  EXPECT_TRUE(b->InPool());
  // Firing may take a waiting balloon out of the queue, so the count is back to at least its old
  // value only if that balloon was returned.
  EXPECT_GE(PoolManager::QueuedCount("Balloon"), waiting);
  EXPECT_FALSE(b->String());
}

}  // namespace
