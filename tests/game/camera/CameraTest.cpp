// The camera: dragging the ground inside the bounds box, the shared shake, the view's
// fit to the screen and the quality selector.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Random.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Sprite.h"
#include "game/core/CameraDrag.h"
#include "game/core/CameraInstance.h"
#include "game/core/ChangeResolution.h"
#include "game/framework/Graphics/Graphics.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// A rig looking straight down at a ground plane (y = 0) from 10 units up: screen right is
/// world +x and screen up is world +z, so a drag moves the rig in both.
class CameraDragTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // One unit thick and centred at -0.5, so its top face is the y = 0 plane that the pointer's
    // ray hits.
    Box("Ground", {0.0f, -0.5f, 0.0f}, 12, false, {200.0f, 1.0f, 200.0f});
    // Ten units wide about x 0 and a hundred deep about z 0, so the rig may move between x -5 and
    // 5 and has far more room in z. That lets a test reach the x edge while z stays free.
    engine::GameObject& bounds = Box("CameraBounds", {0.0f, 10.0f, 0.0f}, 2, false, {10.0f, 10.0f, 100.0f});
    bounds.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);

    rig = &World().CreateObject("CameraRig");
    rig->tag = "MainCamera";
    // A pitch of 90 degrees turns the view from forward to straight down.
    rig->transform().SetPositionAndRotation({0.0f, 10.0f, 0.0f}, engine::Euler(90.0f, 0.0f, 0.0f));
    rig->AddComponent<engine::Camera>();
    rig->AddComponent<InputProcess>();
    drag = &rig->AddComponent<CameraDrag>();
    drag->_cameraBounds = bounds.GetComponent<engine::BoxCollider>();
  }
  engine::GameObject* rig = nullptr;
  CameraDrag* drag = nullptr;
};

struct EdgeCase {
  const char* name;
  float startX;
  bool xFollows;
};

class CameraEdgeTest : public CameraDragTest, public ::testing::WithParamInterface<EdgeCase> {};

// The axes are limited separately. From -4.9 this drag would carry x past -5, so the x part is
// dropped while z still moves.
TEST_P(CameraEdgeTest, ADragPastTheXEdgeKeepsXWhileZFollows) {
  const EdgeCase& c = GetParam();
  rig->transform().SetPosition({c.startX, 10.0f, 0.0f});
  Press({400.0f, 300.0f});
  // The ground point under the pointer at the press. A drag moves the rig so that this same point
  // stays under the pointer.
  const Vec3 grabbed = drag->GetRaycastHitGroundPos();
  ASSERT_NEAR(grabbed.y, 0.0f, 0.01f);
  PointerTo({460.0f, 340.0f});  // right: the rig goes left; up: the rig goes back in z

  const Vec3 p = rig->transform().Position();
  if (c.xFollows) {
    EXPECT_LT(p.x, c.startX - 0.1f);
  } else {
    // The rig is not pushed up against the edge: x stays at -4.9 and does not become -5.
    EXPECT_FLOAT_EQ(p.x, c.startX);
  }
  EXPECT_LT(p.z, -0.1f);
  EXPECT_NEAR(p.y, 10.0f, 0.01f) << "height only follows the ground's small unevenness";
  // The grabbed ground point is under the pointer again along every axis that moved.
  const Vec3 under = drag->GetRaycastHitGroundPos();
  EXPECT_NEAR(under.z, grabbed.z, 0.01f);
  if (c.xFollows) {
    EXPECT_NEAR(under.x, grabbed.x, 0.01f);
  }
  Release({460.0f, 340.0f});
  EXPECT_FALSE(drag->Dragging());
}

INSTANTIATE_TEST_SUITE_P(Start, CameraEdgeTest,
                         ::testing::Values(EdgeCase{"Inside", 0.0f, true}, EdgeCase{"AtTheLeftEdge", -4.9f, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// pixels is the sideways distance from the press; the cases lie on either side of the half-pixel
// threshold.
struct SwipeCase {
  const char* name;
  float pixels;
  bool moves;
};

class MinimumSwipeTest : public CameraDragTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(MinimumSwipeTest, TheCameraWaitsForHalfAPixel) {
  const SwipeCase& c = GetParam();
  Press({400.0f, 300.0f});
  PointerTo({400.0f + c.pixels, 300.0f});
  // Compared exactly, so even a tiny movement counts. Below the threshold the rig must not shift
  // at all.
  EXPECT_EQ(rig->transform().Position() != Vec3(0.0f, 10.0f, 0.0f), c.moves);
}

INSTANTIATE_TEST_SUITE_P(Pixels, MinimumSwipeTest,
                         ::testing::Values(SwipeCase{"PointFour", 0.4f, false}, SwipeCase{"One", 1.0f, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(CameraDragTest, NoDragStartsWhileTheBeamFires) {
  // Set before the press, because that is when a drag would start; the pointer movement afterwards
  // must then have nothing to act on.
  InputProcess::BeamFiring = [] { return true; };
  Press({400.0f, 300.0f});
  PointerTo({460.0f, 340.0f});
  EXPECT_EQ(rig->transform().Position(), Vec3(0.0f, 10.0f, 0.0f));
  EXPECT_FALSE(drag->Dragging());
}

/// A rig with the main camera as its child, at the rig's origin, published by CameraInstance.
class ShakeTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    engine::GameObject& rig = World().CreateObject("CameraRig");
    // The rig stands away from the origin on purpose. The shake works on the camera's local
    // position, so Offset() reads the shake alone, wherever the rig is.
    rig.transform().SetPosition({5.0f, 5.0f, -10.0f});
    camera = &World().CreateObject("Main Camera", &rig.transform());
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<CameraInstance>();
    World().CreateObject("ShakeManager").AddComponent<ShakeManager>();
  }
  void TearDown() override {
    // The published camera is static, so it is cleared before the base class takes the scene down
    // and cannot carry over into the next test.
    CameraInstance::_mainCamera.Reset();
    WeaponTest::TearDown();
  }
  Vec3 Offset() const { return camera->transform().LocalPosition(); }
  engine::GameObject* camera = nullptr;
};

TEST_F(ShakeTest, TwoBlastsShakeWithTheCapAndTheCameraRestsAfterAboutASecond) {
  ASSERT_EQ(CameraInstance::Instance(), camera->GetComponent<engine::Camera>());
  // Two blasts add up to 0.8, but the frame below must shake with 0.55, the cap.
  ShakeManager::_shakeIntensity += 0.4f;
  ShakeManager::_shakeIntensity += 0.4f;

  // The test draws the random vector first and then puts the generator back, so the frame draws
  // the same one and the offset can be predicted. Nothing else may draw from the generator in
  // between.
  const engine::Random::State before = engine::Random::GetState();
  const Vec3 r = engine::Random::InsideUnitSphere();
  engine::Random::SetState(before);
  Frames(1);
  EXPECT_NEAR(Offset().x, r.x * 0.55f, 1e-5f);
  EXPECT_NEAR(Offset().y, r.y * 0.55f, 1e-5f);
  EXPECT_FLOAT_EQ(Offset().z, 0.0f);
  // The intensity falls by 0.5 a second, here for one frame of 1/60 s: 0.55 becomes about 0.542.
  EXPECT_NEAR(ShakeManager::_shakeIntensity, 0.55f - 0.5f / 60.0f, 1e-5f);

  // From 0.55 the intensity lasts 1.1 s, or 66 frames. After 62 frames about 0.033 is left, and
  // after 68 it has passed zero.
  Frames(61);  // 1.03 s in all
  EXPECT_GT(ShakeManager::_shakeIntensity, 0.0f);
  Frames(6);  // 1.13 s
  EXPECT_LE(ShakeManager::_shakeIntensity, 0.0f);
  const Vec3 rest = Offset();
  EXPECT_LT(glm::length(Vec2(rest)), 0.05f) << "the last shakes are small";
  Frames(30);
  // The camera is not moved back to the centre; it stays where the last small shake left it.
  EXPECT_EQ(Offset(), rest) << "no shaking without intensity";
}

TEST_F(ShakeTest, ALongEffectShakesWithItsOwnMultiplier) {
  // With no shared intensity, the offset can only come from the multiplier passed in.
  ShakeManager::_shakeIntensity = 0.0f;
  const engine::Random::State before = engine::Random::GetState();
  const Vec3 r = engine::Random::InsideUnitSphere();
  engine::Random::SetState(before);
  ShakeManager::ShakeCamera(0.2f);
  EXPECT_NEAR(Offset().x, r.x * 0.2f, 1e-5f);
  EXPECT_NEAR(Offset().y, r.y * 0.2f, 1e-5f);
}

TEST_F(ShakeTest, ANewManagerStartsStill) {
  // Both values are static, so they would survive from an earlier scene. They are made non-zero
  // here to show that adding a manager clears them at once, without a frame.
  ShakeManager::_shakeIntensity = 0.3f;
  ShakeManager::_startPos = {1.0f, 1.0f, 1.0f};
  World().CreateObject("ShakeManager2").AddComponent<ShakeManager>();
  EXPECT_FLOAT_EQ(ShakeManager::_shakeIntensity, 0.0f);
  EXPECT_EQ(ShakeManager::_startPos, Vec3{0.0f});
}

struct ScreenCase {
  const char* name;
  int width, height;
  float size;
};

class ChangeResolutionTest : public WeaponTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ChangeResolutionTest, NarrowScreensSeeMoreOfTheCity) {
  const ScreenCase& c = GetParam();
  // The screen size and the camera have to exist before ChangeResolution is added, because the
  // view is expected to be fitted as soon as it is.
  engine::Device::SetScreenSize(c.width, c.height);
  engine::GameObject& go = World().CreateObject("Main Camera");
  go.tag = "MainCamera";
  auto& camera = go.AddComponent<engine::Camera>();
  camera.orthographic = true;
  World().CreateObject("ChangeResolution").AddComponent<ChangeResolution>();
  EXPECT_FLOAT_EQ(camera.orthographicSize, c.size);
}

INSTANTIATE_TEST_SUITE_P(Screen, ChangeResolutionTest,
                         ::testing::Values(ScreenCase{"FourByThree", 1440, 1080, 13.0f},
                                           ScreenCase{"SixteenByNine", 1920, 1080, 10.0f},
                                           ScreenCase{"ExactlyOnePointFive", 1500, 1000, 10.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

class GraphicsTest : public WeaponTest {
 protected:
  using Graphics = Orvane::Graphics::Graphics;
  void SetUp() override {
    WeaponTest::SetUp();
    // The render settings are global, so they are reset on both sides of a test.
    engine::GraphicsSettings::Reset();
  }
  void TearDown() override {
    engine::GraphicsSettings::Reset();
    WeaponTest::TearDown();
  }
  /// A selector with three dots, built as the scene builder does (its creation step waits).
  Graphics& Selector() {
    World().BeginBuild();
    engine::GameObject& go = World().CreateObject("GraphicsButton");
    auto& g = go.AddComponent<Graphics>();
    for (int i = 0; i < 3; ++i)
      g._dots.emplace_back(&World().CreateObject("Dot", &go.transform()).AddComponent<engine::Image>());
    g._filledDot = filled;
    g._hollowDot = hollow;
    // The waiting creation step runs here, with dots and sprites already assigned. It loads and
    // applies the level, so a test that wants a saved one must store it before calling Selector().
    World().EndBuild();
    return g;
  }
  // The tests compare these by pointer, so two empty sprites are enough to tell a filled dot from
  // a hollow one.
  std::shared_ptr<engine::Sprite> filled = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> hollow = std::make_shared<engine::Sprite>();
};

TEST_F(GraphicsTest, ClickingFromTheTopLevelWrapsToHalfResolution) {
  engine::KeyValueStore::SetInt("Resolution", 2);
  Graphics& g = Selector();
  EXPECT_EQ(g._graphicsLevel, 2);
  EXPECT_TRUE(engine::GraphicsSettings::Hdr());
  EXPECT_FLOAT_EQ(engine::GraphicsSettings::RenderScale(), 1.0f);

  // Levels run from 0 to 2, so a click at 2 goes back to 0. Only the dot of the current level is
  // filled.
  g.GraphicsClicked();
  EXPECT_EQ(g._graphicsLevel, 0);
  EXPECT_FLOAT_EQ(engine::GraphicsSettings::RenderScale(), 0.5f);
  EXPECT_FALSE(engine::GraphicsSettings::Hdr());
  EXPECT_EQ(engine::KeyValueStore::GetInt("Resolution", -1), 0);
  EXPECT_EQ(g._dots[0]->sprite, filled);
  EXPECT_EQ(g._dots[1]->sprite, hollow);
  EXPECT_EQ(g._dots[2]->sprite, hollow);

  g.GraphicsClicked();
  EXPECT_EQ(g._graphicsLevel, 1);
  EXPECT_FLOAT_EQ(engine::GraphicsSettings::RenderScale(), 1.0f);
  EXPECT_EQ(g._dots[1]->sprite, filled);
}

TEST_F(GraphicsTest, AFirstStartOnTheDesktopKeepsLevelOneAndStoresIt) {
  // The expected level holds only for a device above the low shader level, so the test stops if
  // that isn't true.
  ASSERT_GT(engine::Device::ShaderLevel(), Graphics::LowShaderLevel);
  Graphics& g = Selector();
  EXPECT_EQ(g._graphicsLevel, 1);
  // The fallback of -1 would show that nothing had been stored.
  EXPECT_EQ(engine::KeyValueStore::GetInt("Resolution", -1), 1);
  EXPECT_FALSE(engine::GraphicsSettings::Hdr());
}

struct LevelCase {
  int level;
  float scale;
  bool hdr;
};

class GraphicsLevelTest : public GraphicsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(GraphicsLevelTest, EachLevelSetsScaleAndHighDynamicRange) {
  const LevelCase& c = GetParam();
  Graphics& g = Selector();
  // No level uses a scale of 0.75, so finding it afterwards means that the scale was left alone.
  // High dynamic range starts on, so a level without it has to switch it off.
  engine::GraphicsSettings::SetRenderScale(0.75f);
  engine::GraphicsSettings::SetHdr(true);
  g._graphicsLevel = c.level;
  g.ChangeGraphics();
  EXPECT_FLOAT_EQ(engine::GraphicsSettings::RenderScale(), c.scale);
  EXPECT_EQ(engine::GraphicsSettings::Hdr(), c.hdr);
  // The fallback is -99 because -1 is itself one of the levels tested.
  EXPECT_EQ(engine::KeyValueStore::GetInt("Resolution", -99), c.level);
}

// A level below zero leaves the scale alone but still switches high dynamic range off. A level of
// 5 acts like 2, yet is stored as 5 and not reduced.
INSTANTIATE_TEST_SUITE_P(Levels, GraphicsLevelTest,
                         ::testing::Values(LevelCase{-1, 0.75f, false}, LevelCase{0, 0.5f, false},
                                           LevelCase{1, 1.0f, false}, LevelCase{2, 1.0f, true},
                                           LevelCase{5, 1.0f, true}),
                         [](const auto& tc) {
                           // Test names may hold only letters, digits and underscores, so a minus
                           // sign can't be used and the negative level gets a word.
                           return tc.param.level < 0 ? std::string("BelowZero") : "Level" + std::to_string(tc.param.level);
                         });

}  // namespace
