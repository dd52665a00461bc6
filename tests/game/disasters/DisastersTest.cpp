// The ground disasters: the earthquake's reach, length, horizontal pushes and camera; the
// tsunami's side and travel; the volcano's rise, fireballs and sinking.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/core/CameraInstance.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/weapons/disasters/EarthQuake.h"
#include "game/weapons/disasters/Tsunami.h"
#include "game/weapons/disasters/Volcano.h"
#include "game/weapons/explosives/Fireball.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

// Every timed check below counts simulated seconds in frames of this length, so 50 frames make one
// second and a tolerance of 0.1 allows about five frames. Changing it shifts the per-frame limits
// too, such as the volcano's first flow step of 0.02 / 2 = 0.01.
constexpr float Step = 0.02f;
const engine::Vec2 Centre{400.0f, 300.0f};

class DisastersTest : public WeaponTest {
 protected:
  // The settings records are shared state that outlives a test. They are emptied here and again in
  // TearDown, because a leftover record would replace the template values that other tests expect.
  void SetUp() override {
    WeaponTest::SetUp();
    Game::WeaponSettings = {};
  }
  void TearDown() override {
    Game::WeaponSettings = {};
    WeaponTest::TearDown();
  }
  engine::Transform& CameraTransform() { return input->transform(); }
  /// The play camera, published for the shake as in the play scene.
  void ShakenCamera() {
    // Must come first: the next line reaches the camera object through `input`.
    CameraWithInput();
    input->gameObject().AddComponent<CameraInstance>();
  }
  /// Runs fixed-length frames until `done` holds or `seconds` have passed; the seconds it took.
  template <class F>
  float RunUntil(float seconds, F done) {
    // `done` is asked before each frame, so a condition that already holds costs no frame and
    // returns 0. Callers also use it to sample state once per frame. Running out of time returns
    // normally, with about `seconds`, so a test that needs the condition must check it afterwards.
    float t = 0.0f;
    while (t < seconds && !done()) {
      Frames(1, Step);
      t += Step;
    }
    return t;
  }
};

// Earthquake ------------------------------------------------------------------------------

class EarthQuakeTest : public DisastersTest {
 protected:
  // Configures a template and returns the pool's instance of it, which is the one to fire and
  // inspect. A mask of 0 selects no layer, leaving only the camera to react. The powers 50 and 200
  // are what a quake falls back on without a settings record.
  EarthQuake& Quake(int mask, float distance = 10.0f, float seconds = 5.0f) {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("EarthQuake");
    auto& q = go.AddComponent<EarthQuake>();
    q._effectMask = mask;
    q._effectDistance = distance;
    q._earthQuakeTime = seconds;
    q._startEarthQuakePower = 50.0f;
    q._endEarthQuakePower = 200.0f;
    return *pool->NewObject(q, Vec3{0.0f}, engine::QuatIdentity);
  }
};

TEST_F(EarthQuakeTest, AQuakeFindingNothingShakesTheCameraForItsLengthAndPutsItBackExactly) {
  CameraWithInput();
  const Vec3 rest = CameraTransform().LocalPosition();
  EarthQuake& quake = Quake(0, 10.0f, 2.0f);
  PointerTo(Centre);
  quake.FireWeapon(*input);
  bool moved = false;
  const float took = RunUntil(4.0f, [&] {
    // Latches: once one sample differs from the rest position it stays true, even though the
    // camera is back at rest by the end.
    moved = moved || CameraTransform().LocalPosition() != rest;
    return quake.InPool();
  });
  EXPECT_TRUE(moved) << "the camera shakes";
  EXPECT_NEAR(took, 2.0f, 0.1f) << "for the quake's length";
  // Compared exactly, so even a tiny offset left over from the shaking fails.
  EXPECT_EQ(CameraTransform().LocalPosition(), rest);
}

TEST_F(EarthQuakeTest, ItPushesTheBodiesInReachSidewaysOnlyAndLeavesTheRestAlone) {
  CameraWithInput();
  struct Case {
    const char* name;
    Vec3 at;
    int layer;
    bool shaken;
  };
  // Reach is 10 from the origin. The first crate is about 3.6 away and the car about 4.1. The
  // third body fails on distance alone, at 12, and the last on its layer alone, since it is only 1
  // away.
  const Case cases[] = {
      {"crate inside", {3.0f, 2.0f, 0.0f}, 0, true},
      {"car inside", {-4.0f, 0.0f, 1.0f}, Layers::Car, true},
      {"crate beyond the reach", {12.0f, 0.0f, 0.0f}, 0, false},
      {"crate on a layer it does not shake", {1.0f, 0.0f, 0.0f}, 5, false},
  };
  // Keeps the layer 0 crates from knocking into each other, which could move the one beyond the
  // reach without any push from the quake.
  engine::Physics::IgnoreLayerCollision(0, 0);
  std::vector<engine::Rigidbody*> bodies;
  for (const Case& c : cases) bodies.push_back(Box(c.name, c.at, c.layer).GetComponent<engine::Rigidbody>());
  EarthQuake& quake = Quake((1 << 0) | (1 << Layers::Car), 10.0f, 1.0f);
  PointerTo(Centre);
  quake.FireWeapon(*input);
  float mostVertical = 0.0f;
  // Peaks are kept instead of final speeds, because a push in one direction may be cancelled by a
  // later one.
  std::vector<float> mostHorizontal(bodies.size(), 0.0f);
  RunUntil(1.5f, [&] {
    for (size_t i = 0; i < bodies.size(); ++i) {
      const Vec3 v = bodies[i]->Velocity();
      mostVertical = std::max(mostVertical, std::fabs(v.y));
      mostHorizontal[i] = std::max(mostHorizontal[i], std::hypot(v.x, v.z));
    }
    return quake.InPool();
  });
  EXPECT_TRUE(quake.InPool());
  // An exact zero also requires that gravity does not act on these bodies during the run.
  EXPECT_EQ(mostVertical, 0.0f) << "no push has a vertical part";
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    if (cases[i].shaken) EXPECT_GT(mostHorizontal[i], 0.5f);
    else EXPECT_EQ(mostHorizontal[i], 0.0f);
  }
}

TEST_F(EarthQuakeTest, TheSettingsRecordSetsItsStrength) {
  CameraWithInput();
  Game::WeaponSettings.EarthquakeSettings = EarthquakeSettings{7.0f, 9.0f};
  EarthQuake& quake = Quake(0);
  quake.FireWeapon(*input);
  EXPECT_EQ(quake.StartEarthquakePower, 7.0f);
  EXPECT_EQ(quake.EndEarthquakePower, 9.0f);
  // With the record gone, the next quake has to take its power from the template again, 50 instead
  // of 7.
  Game::WeaponSettings.EarthquakeSettings.reset();
  EarthQuake& second = Quake(0);
  second.FireWeapon(*input);
  EXPECT_EQ(second.StartEarthquakePower, 50.0f) << "without a record, the template's";
}

// The first quake starts from rest and lasts 1 s. The second starts 10 frames (0.2 s) later, when
// the camera is already displaced, and lasts 2 s. It ends last, so the camera finishes at the
// displaced position it saw, not at the original rest.
TEST_F(EarthQuakeTest, TwoQuakesEachPutBackThePositionTheySawWhenTheyBegan) {
  CameraWithInput();
  const Vec3 rest = CameraTransform().LocalPosition();
  EarthQuake& first = Quake(0, 10.0f, 1.0f);
  first.FireWeapon(*input);
  Frames(10, Step);
  const Vec3 seenBySecond = CameraTransform().LocalPosition();
  // If the camera happened to be at rest here, the final check could not tell which quake's
  // position was put back.
  ASSERT_NE(seenBySecond, rest);
  EarthQuake& second = Quake(0, 10.0f, 2.0f);
  second.FireWeapon(*input);
  RunUntil(2.0f, [&] { return first.InPool(); });
  EXPECT_FALSE(second.InPool());
  RunUntil(3.0f, [&] { return second.InPool(); });
  EXPECT_EQ(CameraTransform().LocalPosition(), seenBySecond);
}

// A selected interface object makes FireWeapon refuse: the quake goes straight back to the pool
// and the shared cool-down stays at zero, so the refused press costs the player nothing.
TEST_F(EarthQuakeTest, APressOnTheInterfaceStartsNoQuake) {
  CameraWithInput();
  engine::EventSystem::SetSelectedGameObject(&World().CreateObject("Selected"));
  EarthQuake& quake = Quake(0);
  quake.FireWeapon(*input);
  EXPECT_TRUE(quake.InPool());
  EXPECT_EQ(FireWeaponBase::_readyToFireTime, 0.0f) << "no cool-down";
}

// Tsunami ---------------------------------------------------------------------------------

class TsunamiTest : public DisastersTest {
 protected:
  Tsunami& Wave() {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("Tsunami");
    return *pool->NewObject(go.AddComponent<Tsunami>(), Vec3{0.0f}, engine::QuatIdentity);
  }
};

TEST_F(TsunamiTest, TheWaveStartsOnTheSideAwayFromTheTapAndCrossesTheCityInFiveSeconds) {
  struct Case {
    const char* name;
    float markerX;
    float pointerScreenX;  // 400 is world x 0; 30 pixels a unit
    float startX;
    float direction;
  };
  // The side is judged against the marker, not the screen centre. Pixel 700 is world x (700 - 400)
  // / 30 = 10, right of a marker at 0, so the wave starts at the left edge and moves right. With
  // the marker at 12, a tap at x 0 counts as left. A tie also counts as left.
  const Case cases[] = {
      {"tap right of the marker", 0.0f, 700.0f, -Tsunami::Edge, 1.0f},
      {"tap left of the marker", 0.0f, 100.0f, Tsunami::Edge, -1.0f},
      {"tap exactly under the marker", 0.0f, 400.0f, Tsunami::Edge, -1.0f},
      {"marker far right, tap in the middle: left of it", 12.0f, 400.0f, Tsunami::Edge, -1.0f},
      {"marker far left, tap in the middle: right of it", -12.0f, 400.0f, -Tsunami::Edge, 1.0f},
  };
  CameraWithInput();
  ProjectileDropPosition& marker = Marker({0.0f, 18.0f, 0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    marker.transform().SetPosition({c.markerX, 18.0f, 0.0f});
    PointerTo({c.pointerScreenX, 300.0f});
    Tsunami& wave = Wave();
    wave.FireWeapon(*input);
    // The cool-down is shared by all weapons, so it is cleared to let the next case fire without
    // waiting.
    FireWeaponBase::_readyToFireTime = 0.0f;
    EXPECT_EQ(wave.transform().Position(), (Vec3{c.startX, Tsunami::StartHeight, 0.0f}));
    EXPECT_EQ(wave.directionalForce, c.direction);
    Frames(50, Step);  // one second: ten units on
    EXPECT_NEAR(wave.transform().Position().x, c.startX + 10.0f * c.direction, 0.05f);
    // Adds the second already simulated above. The remaining forty units take about four more
    // seconds.
    const float took = 1.0f + RunUntil(6.0f, [&] { return wave.InPool(); });
    EXPECT_NEAR(took, 5.0f, 0.05f) << "fifty units at ten a second";
  }
}

// A stored force of 0 means "never tuned" and gives way to the template's 10, while 25 replaces
// it. The rule is checked both in ForceFor directly and on a wave that has been fired.
TEST_F(TsunamiTest, TheSavedForceSetsTheWavesStrengthAndAnUntunedRecordLeavesTheTemplates) {
  struct Case {
    const char* name;
    std::optional<TsunamiSettings> record;
    float force;
  };
  const Case cases[] = {
      {"no record", std::nullopt, 10.0f},
      {"a record saved before it was ever tuned", TsunamiSettings{0.0f}, 10.0f},
      {"a tuned record", TsunamiSettings{25.0f}, 25.0f},
  };
  CameraWithInput();
  Marker({0.0f, 18.0f, 0.0f});
  PointerTo({700.0f, 300.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeaponSettings settings;
    settings.TsunamiSettings = c.record;
    EXPECT_FLOAT_EQ(Tsunami::ForceFor(settings, 10.0f), c.force);
    Game::WeaponSettings = settings;
    Tsunami& wave = Wave();
    wave.FireWeapon(*input);
    FireWeaponBase::_readyToFireTime = 0.0f;
    EXPECT_FLOAT_EQ(wave.Force, c.force) << "read when it fires";
    // Lets the wave finish and return to the pool before the next case takes one.
    RunUntil(6.0f, [&] { return wave.InPool(); });
  }
  Game::WeaponSettings = {};
}

// Volcano ---------------------------------------------------------------------------------

class VolcanoTest : public DisastersTest {
 protected:
  Fireball* fireballTemplate = nullptr;
  // The mountain mesh is a child object, so it can rise and sink while the volcano's root stays
  // put. The default scale of 1.4 is above the 1.3 a mountain needs to leave the Rise state; a
  // smaller value keeps it rising.
  Volcano& Mountain(float meshScaleY = 1.4f) {
    engine::GameObject& ball = engine::SceneManager::Templates().CreateObject("Fireball");
    ball.AddComponent<engine::Rigidbody>();
    fireballTemplate = &ball.AddComponent<Fireball>();
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("Volcano");
    engine::GameObject& mountain = engine::SceneManager::Templates().CreateObject("Mountain", &go.transform());
    mountain.transform().SetLocalScale({1.0f, meshScaleY, 1.0f});
    auto& r = mountain.AddComponent<engine::MeshRenderer>();
    r.mesh = Cube();
    r.SetSharedMaterial(std::make_shared<engine::Material>("Lava"));
    auto& v = go.AddComponent<Volcano>();
    v._volcanoMesh = &mountain;
    v._fireBall = fireballTemplate;
    v._ballsToFire = 4;
    v._fireBallTimer = 0.5f;
    return *pool->NewObject(v, Vec3{0.0f}, engine::QuatIdentity);
  }
  static std::shared_ptr<engine::Mesh> Cube() {
    auto m = std::make_shared<engine::Mesh>();
    // The three low bits of `i` pick the signs of x, y and z: 5 is binary 101, giving (1, -1, 1).
    // The cube is therefore two units wide and centred on its origin.
    for (int i = 0; i < 8; ++i) m->vertices.push_back({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
    m->Triangles() = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7, 0, 4, 1, 1, 4, 5, 2, 3, 6, 3, 7, 6};
    m->RecalculateBounds();
    return m;
  }
  // Height relative to the volcano's root. With the root at y 9, a local -20 puts the mountain at
  // -11 in the world.
  static float MountainHeight(const Volcano& v) { return v._volcanoMesh->transform().LocalPosition().y; }
  static float Flow(const Volcano& v) { return v._rend->SharedMaterial()->GetFloat("_Flow"); }
};

// Walks through the states in order: Rise, Flow, Fire, Sink, then the pool. Each RunUntil stops on
// the first frame of the next state, so the checks after it see the values at the moment of the
// change. The tap at pixel 520 is world x (520 - 400) / 30 = 4.
TEST_F(VolcanoTest, ItRisesBehindTheTapLetsTheLavaRunThrowsItsFireballsAndSinksAway) {
  CameraWithInput();
  PointerTo({520.0f, 300.0f});  // world x 4
  Volcano& volcano = Mountain();
  volcano.FireWeapon(*input);
  EXPECT_EQ(volcano.BallsToFire, 4) << "the template's count, without a record";
  EXPECT_NEAR(volcano.transform().Position().x, 4.0f, 1e-4f);
  EXPECT_EQ(volcano.transform().Position().y, 9.0f);
  EXPECT_EQ(volcano.transform().Position().z, 23.0f);
  EXPECT_EQ(MountainHeight(volcano), -20.0f);
  // It rises until the mountain stands 5 up, shaking the camera, with no lava yet.
  RunUntil(10.0f, [&] { return volcano._state != VolcanoState::Rise; });
  EXPECT_EQ(volcano._state, VolcanoState::Flow);
  EXPECT_GE(MountainHeight(volcano), 5.0f);
  // The margin above 5 leaves room for the last rising frame to overshoot.
  EXPECT_LT(MountainHeight(volcano), 5.2f);
  EXPECT_LE(Flow(volcano), 0.011f) << "at most the one flow step of the frame it turned";
  // The lava runs for two seconds.
  const float flowed = RunUntil(3.0f, [&] { return volcano._state == VolcanoState::Fire; });
  EXPECT_NEAR(flowed, 2.0f, 0.05f);
  EXPECT_NEAR(Flow(volcano), 1.0f, 0.02f);
  // Four fireballs from the sky band within half a second or so.
  const size_t queuedBefore = PoolManager::QueuedCount("Fireball");
  const float fired = RunUntil(2.0f, [&] { return volcano._state == VolcanoState::Sink; });
  EXPECT_LT(fired, 0.7f);
  EXPECT_EQ(volcano._ballsFireCurrent, 4);
  int balls = 0;
  for (Fireball* b : World().FindObjectsOfType<Fireball>()) {
    ++balls;
    EXPECT_EQ(b->transform().Position().y, 50.0f - 0.0f) << "thrown from the sky, gravity is off here";
    EXPECT_GE(b->transform().Position().x, -13.0f);
    EXPECT_LE(b->transform().Position().x, 12.0f);
  }
  EXPECT_EQ(balls, 4);
  (void)queuedBefore;
  // It waits three seconds, then sinks out of sight and goes back to the pool.
  const float sank = RunUntil(30.0f, [&] { return volcano.InPool(); });
  EXPECT_TRUE(volcano.InPool());
  EXPECT_GT(sank, 3.0f);
}

// Unlike the tsunami's zero force, a record of zero fireballs is taken at its word and does not
// fall back to the template's 4.
TEST_F(VolcanoTest, WithNoFireballsItSinksAtOnceWithoutRising) {
  CameraWithInput();
  Game::WeaponSettings.VolcanoSettings = VolcanoSettings{0};
  Volcano& volcano = Mountain();
  volcano.FireWeapon(*input);
  Frames(1, Step);
  EXPECT_EQ(volcano._state, VolcanoState::Sink);
  EXPECT_EQ(MountainHeight(volcano), -20.0f) << "it never rose";
  const float took = RunUntil(10.0f, [&] { return volcano.InPool(); });
  EXPECT_TRUE(volcano.InPool());
  // The pause, then a short sink: the hidden mountain's top just shows at the foot of
  // this test camera's view.
  EXPECT_GE(took, 3.0f);
  EXPECT_LT(took, 3.5f);
}

TEST_F(VolcanoTest, AMountainShortOfItsScaleStaysRisingAndShakingTheCamera) {
  ShakenCamera();
  Volcano& volcano = Mountain(1.0f);  // needs 1.3
  volcano.FireWeapon(*input);
  // The condition is never true, so this runs the full fifteen seconds, more than the ten allowed
  // for a full-size mountain to finish rising.
  RunUntil(15.0f, [] { return false; });
  EXPECT_EQ(volcano._state, VolcanoState::Rise);
  // Well past the 5 at which a mountain of sufficient scale goes on to Flow, so height alone does
  // not end the rise.
  EXPECT_GT(MountainHeight(volcano), 6.5f) << "it has risen";
  // Clears the shake built up so far, so any camera movement in the next frame comes from a shake
  // requested in that frame.
  ShakeManager::_shakeIntensity = 0.0f;
  const Vec3 before = CameraTransform().LocalPosition();
  Frames(1, Step);
  EXPECT_NE(CameraTransform().LocalPosition(), before) << "still shaking";
  EXPECT_EQ(volcano._ballsFireCurrent, 0);
}

TEST_F(VolcanoTest, AVolcanoTakenFromThePoolAgainEruptsInFull) {
  CameraWithInput();
  // One fireball is enough to go through every state, and keeps the first eruption short.
  Game::WeaponSettings.VolcanoSettings = VolcanoSettings{1};
  Volcano& first = Mountain();
  first.FireWeapon(*input);
  RunUntil(40.0f, [&] { return first.InPool(); });
  ASSERT_TRUE(first.InPool());
  FireWeaponBase::_readyToFireTime = 0.0f;
  Volcano& again = *pool->NewObject(first, Vec3{0.0f}, engine::QuatIdentity);
  again.FireWeapon(*input);
  // Read before any frame has run, so the flow must already be reset by the time FireWeapon
  // returns. The first eruption left it near 1, the value at which Flow gives way to Fire.
  EXPECT_EQ(Flow(again), 0.0f) << "its lava starts over";
  RunUntil(10.0f, [&] { return again._state != VolcanoState::Rise; });
  EXPECT_EQ(again._state, VolcanoState::Flow) << "it flows again rather than firing at once";
}

}  // namespace
