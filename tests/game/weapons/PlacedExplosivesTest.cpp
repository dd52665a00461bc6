// The placed and timed explosives: charges stuck on and set off in sequence, fireworks
// rising to their burst height, and the antimatter point's pull and final burst.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/KeyValueStore.h"
#include "game/city/BuildingBlock.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/SkyChanger.h"
#include "game/weapons/explosives/AntimatterExplosion.h"
#include "game/weapons/explosives/C4.h"
#include "game/weapons/explosives/C4Manager.h"
#include "game/weapons/explosives/Firework.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Orvane::Statistics::StatisticsController;

/// Screen pixels per world unit of the fixture's side view (10 units above the centre of 600 px).
constexpr float PixelsPerUnit = 30.0f;
// The middle of the fixture's 800 x 600 screen, which the side view's camera maps to world x = 0,
// y = 0.
constexpr Vec2 Centre{400.0f, 300.0f};

// Turns a point of the city plane into screen pixels, with y growing upwards in both: (6, 3) gives
// (580, 390). It holds for the orthographic view only, where depth does not shift a point on the
// screen.
Vec2 ScreenOf(float x, float y) { return Centre + Vec2{x, y} * PixelsPerUnit; }

class PlacedExplosivesTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    CameraWithInput();
    World().CreateObject("C4Manager").AddComponent<C4Manager>();
    Frames(1);
  }
  void TearDown() override {
    // The world is cleared before the base teardown empties the template scene, so the fired
    // copies are dealt with ahead of the templates they came from.
    World().Clear(false);
    WeaponTest::TearDown();
  }

  // Builds the effect in the template scene, not in the world, so a test that counts GfxEffect
  // objects in the world sees only the copies that were spawned.
  GfxEffect& EffectTemplate(const std::string& name) {
    auto& effect = engine::SceneManager::Templates().CreateObject(name).AddComponent<GfxEffect>();
    effect._timeBeforeRecycle = -1.0f;
    return effect;
  }
  // The two arguments are what the tests vary. A force of 0 takes the pushing out of a test that
  // is about order or state, while the charge still goes off.
  C4& C4Template(float force, float radius) {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("C4");
    go.SetLayer(Layers::CarIgnored);
    go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    go.AddComponent<engine::Rigidbody>().SetMass(0.05f);
    auto& c4 = go.AddComponent<C4>();
    c4._explosionForce = force;
    c4._blastRadius = radius;
    c4._shakeAmount = 0.4f;
    c4._disintegrateRadius = 0.5f;  // the crate it sits on is pushed, not removed
    // Every layer except the charge's own, so charges are left out of the blast mask.
    c4._blastHitLayerMask = ~Layers::Mask(Layers::CarIgnored);
    c4._blastPsTemplate = &EffectTemplate("C4Blast");
    return c4;
  }
  /// Moves the pointer; the input sees it from the next frame on.
  void Point(Vec2 screen) {
    engine::Input::Writer::PointerMoved(screen);
    Frames(1, 0.02f);
  }
  // Fires one charge at a screen point. The pointer has to move first, since FireWeapon takes the
  // place from the input; the origin passed to the pool is only a starting position. On a miss the
  // returned charge is already being destroyed.
  C4* Stick(C4& tmpl, Vec2 screen) {
    Point(screen);
    C4* c4 = pool->NewObject(tmpl, Vec3{0.0f}, engine::QuatIdentity);
    c4->FireWeapon(*input);
    return c4;
  }
};

TEST_F(PlacedExplosivesTest, AChargeSticksToWhatItTouchesAndAMissIsThrownAway) {
  engine::GameObject& crate = Box("Crate", {0.0f, 0.0f, 0.0f}, 0, true, Vec3{2.0f});
  C4& tmpl = C4Template(100.0f, 5.0f);

  C4* stuck = Stick(tmpl, Centre);
  ASSERT_EQ(C4Manager::_c4List.size(), 1u);
  EXPECT_TRUE(menu->c4ButtonShown);
  // The crate is 2 deep around z = 0 and the camera looks along +z from z = -10, so the face it
  // meets first lies at z = -1.
  EXPECT_NEAR(stuck->transform().Position().z, -1.0f, 1e-3f) << "on the crate's front face";
  ASSERT_TRUE(stuck->_fj);
  EXPECT_EQ(stuck->_fj->ConnectedBody(), crate.GetComponent<engine::Rigidbody>());

  // World (8, 8) is pixel (640, 540), well clear of the crate, which ends at 1 on both axes.
  C4* missed = Stick(tmpl, ScreenOf(8.0f, 8.0f));
  EXPECT_TRUE(missed->gameObject().IsDestroying()) << "discarded, not pooled";
  EXPECT_EQ(C4Manager::_c4List.size(), 1u);
}

TEST_F(PlacedExplosivesTest, ChargesGoOffAFifthOfASecondApartAndTheSequenceEndsWithTheList) {
  C4& tmpl = C4Template(0.0f, 5.0f);
  // Placed right to left: the order is the placing order, not the position.
  std::vector<C4*> charges;
  for (float x : {6.0f, 0.0f, -6.0f}) {
    // These crates have no rigid body, so the test also covers charges placed on a bare collider.
    Box("Crate", {x, 0.0f, 0.0f}, 0, false, Vec3{2.0f});
    charges.push_back(Stick(tmpl, ScreenOf(x, 0.0f)));
  }
  ASSERT_EQ(C4Manager::_c4List.size(), 3u);

  // Setting the flag stands for the press; the manager works through its list during the frames
  // that follow.
  C4Manager::_detonateC4 = true;
  constexpr float Frame = 1.0f / 60.0f;
  const float pressed = engine::Time::GameTime();
  // -1 marks a charge that has not gone off yet, so the loop keeps only the first frame in which
  // each is found dead.
  std::vector<float> wentOff(3, -1.0f);
  // Sixty frames make one second, enough for the last charge, due at most about 0.43 s after the
  // first.
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1, Frame);
    for (size_t i = 0; i < 3; ++i)
      if (wentOff[i] < 0.0f && !charges[i]->_alive) wentOff[i] = engine::Time::GameTime() - pressed;
  }
  // The first in the press's frame, then 0.2 and 0.4 s later, each wait rounded up to a frame.
  EXPECT_NEAR(wentOff[0], Frame, 1e-4f);
  // The waits add up, and so does their rounding: for i = 2 the gap must lie between 0.4 s and 0.4
  // s plus two frames, about 0.433 s.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_GE(wentOff[i] - wentOff[0], 0.2f * static_cast<float>(i) - 1e-4f) << "charge " << i;
    EXPECT_LE(wentOff[i] - wentOff[0], (0.2f + Frame) * static_cast<float>(i) + 1e-4f) << "charge " << i;
  }
  EXPECT_FALSE(C4Manager::_detonateC4);
  EXPECT_FALSE(menu->c4ButtonShown);

  Box("Crate", {0.0f, 4.0f, 0.0f}, 0, false, Vec3{2.0f});
  C4* later = Stick(tmpl, ScreenOf(0.0f, 4.0f));
  // This is 1.5 s, far more than the 0.2 s between charges, so a sequence still running would have
  // reached the new charge.
  Frames(30, 0.05f);
  EXPECT_TRUE(later->_alive) << "a charge placed after the sequence waits for the next press";
  EXPECT_TRUE(menu->c4ButtonShown);
}

// One row of the detonation table: the charge's force and radius, whether the crate must be
// pushed, and the scale expected on the spawned effect.
struct DetonationCase {
  const char* name;
  float force;
  float radius;
  bool blasts;
  float effectScale;
};

class C4DetonationTest : public PlacedExplosivesTest, public ::testing::WithParamInterface<DetonationCase> {};

// Shake, count, effect and return to the pool are expected in every row, even where the force is
// too small to push the crate. Only the push and the effect's scale differ.
TEST_P(C4DetonationTest, TheChargeShakesCountsAndShowsItsEffectScaledByItsRadius) {
  const DetonationCase& c = GetParam();
  engine::GameObject& crate = Box("Crate", {0.0f, 0.0f, 0.0f}, 0, true, Vec3{2.0f});
  C4* charge = Stick(C4Template(c.force, c.radius), Centre);
  // Read after the charge is placed, so the rise of one further down belongs to the detonation and
  // not to the firing.
  const int fired = StatisticsController::WeaponsFired();

  charge->Detonate();
  charge->Detonate();  // a second call does nothing
  Frames(1, 0.02f);

  // The charge sits on the face at z = -1, so a blast drives the crate away along +z.
  const float pushed = crate.GetComponent<engine::Rigidbody>()->Velocity().z;
  EXPECT_EQ(pushed > 0.01f, c.blasts) << pushed;
  EXPECT_FLOAT_EQ(ShakeManager::_shakeIntensity, 0.4f) << "shaken once";
  EXPECT_EQ(StatisticsController::WeaponsFired(), fired + 1);
  EXPECT_TRUE(charge->InPool());
  std::vector<GfxEffect*> effects = World().FindObjectsOfType<GfxEffect>();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_NEAR(effects[0]->transform().LocalScale().x, c.effectScale, 1e-5f);
}

// The scale is the radius over 100, so 100 gives 1.0 and 50 gives 0.5. The weak row keeps radius
// 100 and still expects a full-size effect.
INSTANTIATE_TEST_SUITE_P(Strength, C4DetonationTest,
                         ::testing::Values(DetonationCase{"TooWeakToBlast", 0.009f, 100.0f, false, 1.0f},
                                           DetonationCase{"RadiusHundredKeepsTheTemplateSize", 300.0f, 100.0f, true, 1.0f},
                                           DetonationCase{"RadiusFiftyHalvesIt", 300.0f, 50.0f, true, 0.5f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PlacedExplosivesTest, AChargeOnAStoreyGoesOffWhenTheStoreyShatters) {
  engine::GameObject& storey = Box("Storey", {0.0f, 0.0f, 0.0f}, Layers::BuildingBlock, true, Vec3{3.0f, 1.5f, 2.0f});
  storey.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto& block = storey.AddComponent<BuildingBlock>();
  block._shatteredBlock = &World().CreateObject("StoreyShattered");
  C4* charge = Stick(C4Template(0.0f, 5.0f), Centre);
  // A precondition for the parent check below, which would prove nothing if the charge had never
  // been a child of the storey.
  ASSERT_EQ(charge->transform().Parent(), &storey.transform());

  // No frame passes and no press is made between this call and the checks, so Shatter itself must
  // set the charge off, return it to the pool and empty the list.
  block.Shatter(0);
  EXPECT_FALSE(charge->_alive);
  EXPECT_TRUE(charge->InPool());
  EXPECT_NE(charge->transform().Parent(), &storey.transform()) << "a storey destroyed later must not take it along";
  EXPECT_TRUE(C4Manager::_c4List.empty());
  EXPECT_FALSE(menu->c4ButtonShown);
}

class FireworkTest : public PlacedExplosivesTest {
 protected:
  Firework& FireworkTemplate() {
    auto& f = engine::SceneManager::Templates().CreateObject("Firework").AddComponent<Firework>();
    f._explosionForce = 0.0f;
    f._blastPsTemplate = &EffectTemplate("FireworkBurst");
    // The burst is expected to put this value into SkyChanger::_lightIntensityAdd.
    f._lightIntensity = 0.5f;
    f._maxIntensity = 3.0f;
    return f;
  }
};

TEST_F(FireworkTest, BurstHeightsAreWholeNumbersFromTwentyToTwentySeven) {
  Firework& tmpl = FireworkTemplate();
  std::set<float> seen;
  for (int i = 0; i < 300; ++i) {
    // Each firework goes back to the pool before the next is taken, so the height has to be drawn
    // on every take; a reused instance that kept its first height would not fill the set.
    Firework* f = pool->NewObject(tmpl, Vec3{0.0f}, engine::QuatIdentity);
    seen.insert(f->_explodePoint);
    f->Recycle();
  }
  EXPECT_EQ(seen, (std::set<float>{20, 21, 22, 23, 24, 25, 26, 27}));
}

TEST_F(FireworkTest, ItRisesFromUnderThePointerAndBurstsInItsFirstFrameAboveItsHeight) {
  Firework& tmpl = FireworkTemplate();
  Point(ScreenOf(6.0f, 3.0f));
  Firework* f = pool->NewObject(tmpl, Vec3{0.0f}, engine::QuatIdentity);
  // Replaces the random height after the pool has handed the firework out, so the frame count
  // below is exact.
  f->_explodePoint = 20.0f;
  f->FireWeapon(*input);
  EXPECT_NEAR(f->transform().Position().x, 6.0f, 1e-3f);
  // Only x follows the pointer: it pointed at y = 3, yet the rise starts at the fixed launch
  // height. Nine steps of 1.2 up to 20.8 put that height at 10.
  EXPECT_FLOAT_EQ(f->transform().Position().y, Firework::LaunchHeight);

  // 1.2 units a frame: 19.6 after eight frames, 20.8 after nine, the burst in the tenth.
  Frames(9, 0.1f);
  // Already above 20 but not burst: the height is compared before the climb, so the frame that
  // crosses it only moves.
  EXPECT_FALSE(f->InPool());
  EXPECT_NEAR(f->transform().Position().y, 20.8f, 1e-3f);
  EXPECT_FLOAT_EQ(SkyChanger::_lightIntensityAdd, 0.0f);
  Frames(1, 0.1f);
  EXPECT_TRUE(f->InPool());
  EXPECT_NEAR(f->transform().Position().y, 20.8f, 1e-3f) << "no climb in the bursting frame";
  EXPECT_FLOAT_EQ(SkyChanger::_lightIntensityAdd, 0.5f);
  EXPECT_EQ(SkyChanger::_lightColourAdd, engine::Color(2.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(World().FindObjectsOfType<GfxEffect>().size(), 1u);
}

class FireworkViewTest : public FireworkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FireworkViewTest, AFireworkRecordsItsUseInBothViews) {
  // SetUp has already made a side-view camera. It must be gone at once, so that the new one is the
  // only main camera; CameraWithInput then points `input` and `menu` at the new objects.
  World().DestroyImmediate(input->gameObject());
  CameraWithInput(GetParam());
  Firework& tmpl = FireworkTemplate();
  const int fired = StatisticsController::WeaponsFired();
  pool->NewObject(tmpl, Vec3{0.0f}, engine::QuatIdentity)->FireWeapon(*input);
  EXPECT_EQ(engine::KeyValueStore::GetInt("Firework", 0), 1);
  EXPECT_EQ(StatisticsController::WeaponsFired(), fired + 1);
}

INSTANTIATE_TEST_SUITE_P(View, FireworkViewTest, ::testing::Values(true, false),
                         [](const auto& tc) { return std::string(tc.param ? "SideView" : "ThreeD"); });

class AntimatterTest : public PlacedExplosivesTest {
 protected:
  // The numbers feed the checks below: the pull reaches 3 units, the final burst 6, and the burst
  // force of 8 gives a push of 4. `length` is the time in seconds before the burst.
  AntimatterExplosion& AntimatterTemplate(float length) {
    auto& a = engine::SceneManager::Templates().CreateObject("AntimatterExplosion").AddComponent<AntimatterExplosion>();
    a._effectRadius = 3.0f;
    a._force = 10.0f;
    a._explosionForce = 8.0f;
    a._length = length;
    a._effectLayerMask = Layers::Mask(Layers::Default);
    a._destroyEffect = &EffectTemplate("AntimatterBurst");
    return a;
  }
  // Opens the point under the pointer, so only the x and y of `at` count.
  AntimatterExplosion* Open(float length, Vec3 at) {
    Point(ScreenOf(at.x, at.y));
    AntimatterExplosion* a = pool->NewObject(AntimatterTemplate(length), Vec3{0.0f}, engine::QuatIdentity);
    a->FireWeapon(*input);
    return a;
  }
  engine::Rigidbody& Ball(const Vec3& at) {
    return *Box("Ball", at, 0, true, Vec3{0.2f}).GetComponent<engine::Rigidbody>();
  }
};

TEST_F(AntimatterTest, ItDrawsInWhatIsInRangeAndHoldsWhatReachesTheCentre) {
  engine::Rigidbody& near = Ball({2.0f, 0.0f, 0.0f});
  engine::Rigidbody& far = Ball({-4.0f, 0.0f, 0.0f});
  engine::Rigidbody& centre = Ball({0.1f, 0.1f, 0.0f});
  // Five seconds outlast the 0.3 s simulated here, so no burst disturbs the velocities. With a
  // radius of 3, the ball at 2 is in range and the one at 4 is not.
  AntimatterExplosion* a = Open(5.0f, Vec3{0.0f});
  EXPECT_FLOAT_EQ(a->SuckedInDistance, a->DefaultSuckedInDistance()) << "caught within the template's distance";

  Frames(15, 0.02f);
  EXPECT_LT(near.Velocity().x, -0.15f) << "pulled towards the centre";
  EXPECT_EQ(far.Velocity(), Vec3{0.0f}) << "out of range";
  EXPECT_TRUE(centre.IsKinematic());
  EXPECT_LT(glm::length(centre.Position()), 1e-4f);
}

TEST_F(AntimatterTest, TheFinalBurstReachesTwiceThePullRadiusInTheCityPlaneOnly) {
  AntimatterExplosion* a = Open(0.1f, Vec3{0.0f});
  // Put in after the pull, so only the burst acts on them.
  Frames(2, 0.02f);
  // 5.5 and 6.6 lie on either side of the burst's reach of 6, and both are beyond the pull radius
  // of 3, so any pull that remains leaves them alone.
  engine::Rigidbody& inside = Ball({0.0f, 5.5f, 1.0f});
  engine::Rigidbody& outside = Ball({6.6f, 0.0f, 0.0f});
  // Made kinematic to show that the burst frees a held body before pushing it.
  inside.SetIsKinematic(true);
  Frames(10, 0.02f);
  ASSERT_TRUE(a->InPool());
  EXPECT_FALSE(inside.IsKinematic());
  // 8 / 2 = 4, and with a mass of 1 the impulse equals the speed. The ball is near the edge of the
  // reach and still gets the full value, so the push does not fade with distance.
  EXPECT_NEAR(glm::length(inside.Velocity()), 4.0f, 1e-3f) << "half the burst force, as an impulse";
  // The ball stands one unit off the plane in z, yet the direction is taken from x and y alone.
  EXPECT_FLOAT_EQ(inside.Velocity().z, 0.0f);
  EXPECT_EQ(outside.Velocity(), Vec3{0.0f});
  EXPECT_EQ(World().FindObjectsOfType<GfxEffect>().size(), 1u);
}

}  // namespace
