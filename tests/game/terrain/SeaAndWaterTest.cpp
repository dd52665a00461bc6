// Open water: the water volume's drag and splash threshold, and the sea surface's waves.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/city/BuildingBlock.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/terrain/Water.h"
#include "game/terrain/WaterDeform.h"
#include "tests/game/terrain/TerrainFixture.h"

namespace {

using engine::Vec3;

// A body entering faster than 10 m/s splashes; every body inside gets drag 5, and leaving
// takes its drag (not its angular drag) away again.
TEST_F(TerrainTest, AWaterVolumeSlowsWhatEntersAndSplashesOnlyForFastBodies) {
  struct Case {
    const char* name;
    float speed;
    bool splashes;
  };
  const Case cases[] = {{"a car at 12 m/s", 12.0f, true}, {"a car at 8 m/s", 8.0f, false}, {"just under the threshold", 9.9f, false}};
  engine::Physics::SetGravity(Vec3{0.0f});
  engine::GameObject& pool = World().CreateObject("Water");
  pool.transform().SetPosition({0.0f, 0.0f, 0.0f});
  auto& box = pool.AddComponent<engine::BoxCollider>();
  box.SetSize({4.0f, 4.0f, 40.0f});
  box.SetIsTrigger(true);
  auto& water = pool.AddComponent<Water>();
  engine::GameObject& splashObject = World().CreateObject("Splash");
  auto& splash = splashObject.AddComponent<engine::ParticleSystem>();
  splash.playOnAwake = false;
  splash.looping = false;
  water._splash = &splash;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    splash.Stop();
    splash.Clear();
    engine::GameObject& car = World().CreateObject("Car");
    car.SetLayer(Layers::Car);
    car.transform().SetPosition({-2.6f - c.speed * 0.02f, 0.0f, 0.0f});
    car.AddComponent<engine::BoxCollider>().SetSize(Vec3{1.0f});
    auto& body = car.AddComponent<engine::Rigidbody>();
    body.SetVelocity({c.speed, 0.0f, 0.0f});
    Frames(3, 0.02f);
    EXPECT_EQ(body.Drag(), Water::DragInside);
    EXPECT_EQ(body.AngularDrag(), Water::DragInside);
    EXPECT_EQ(splash.IsPlaying(), c.splashes);
    if (c.splashes) { EXPECT_EQ(splash.transform().Position().z, -20.0f); }
    car.transform().SetPosition({30.0f, 0.0f, 0.0f});
    Frames(2, 0.02f);
    EXPECT_EQ(body.Drag(), 0.0f) << "out of the water";
    EXPECT_EQ(body.AngularDrag(), Water::DragInside);
    World().DestroyImmediate(car);
  }
}

class SeaTest : public TerrainTest {
 protected:
  void TearDown() override {
    WaterDeform::ResetSea();
    TerrainTest::TearDown();
  }
  /// A row of surface vertices at x = -10 .. 70 (every 2.5), all free to move, and one
  /// pinned one (red 0) at x = 20.
  WaterDeform& Sea() {
    engine::GameObject& go = World().CreateObject("Sea");
    auto mesh = std::make_shared<engine::Mesh>();
    for (float x = -10.0f; x <= 70.0f; x += 2.5f) {
      mesh->vertices.push_back({x, 0.0f, 0.0f});
      mesh->colors.emplace_back(1.0f, 1.0f, 1.0f, 1.0f);
    }
    mesh->vertices.push_back({20.0f, 0.0f, 1.0f});
    mesh->colors.emplace_back(0.0f, 1.0f, 1.0f, 1.0f);
    go.AddComponent<engine::MeshRenderer>().mesh = mesh;
    auto& sea = go.AddComponent<WaterDeform>();
    sea._intensity = 6.0f;
    sea._curve = engine::Curve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
    return sea;
  }
};

// A wave at 0 lifts only the vertices 0 < x < 55, each by the intensity times the profile
// at its distance ahead over 55; those behind it and the pinned one stay at rest.
TEST_F(SeaTest, AWaveLiftsTheVerticesItPassesAndNoneBehindIt) {
  WaterDeform& sea = Sea();
  WaterDeform::AddTsunami();
  EXPECT_TRUE(WaterDeform::update);
  EXPECT_EQ(sea.Force, sea.DefaultForce()) << "no record: the sea's own force";
  ASSERT_EQ(WaterDeform::_tsunamis.size(), 1u);
  WaterDeform::_tsunamis[0] = -9.0f * 0.02f;  // the frame's step brings it to 0
  Frames(1, 0.02f);
  ASSERT_NEAR(WaterDeform::_tsunamis[0], 0.0f, 1e-5f);
  for (size_t i = 0; i < sea._verts.size(); ++i) {
    const Vec3 rest = sea._vertsDefault[i];
    const float y = sea._verts[i].y;
    SCOPED_TRACE(rest.x);
    if (sea._colours[i].r <= 0.0f || rest.x <= 0.0f || rest.x >= 55.0f) {
      EXPECT_EQ(y, rest.y);
    } else {
      EXPECT_NEAR(y, rest.y + 6.0f * sea._curve.Evaluate(rest.x / 55.0f), 1e-4f);
    }
  }
  const size_t mid = 15;  // x = 27.5
  ASSERT_EQ(sea._vertsDefault[mid].x, 27.5f);
  EXPECT_NEAR(sea._verts[mid].y, 6.0f * sea._curve.Evaluate(0.5f), 1e-4f);
}

TEST_F(SeaTest, AWaveBreaksTheStoreysAtItsFrontAndEndsPastTheHarbour) {
  WaterDeform& sea = Sea();
  sea._effectLayerMask = Layers::Mask(Layers::BuildingBlock, Layers::Default);
  Game::WeaponSettings.TsunamiSettings = TsunamiSettings{5.0f};
  engine::GameObject& storey = World().CreateObject("Storey");
  storey.SetLayer(Layers::BuildingBlock);
  storey.transform().SetPosition({0.0f, 16.0f, 0.0f});
  storey.AddComponent<engine::BoxCollider>().SetSize(Vec3{1.0f});
  storey.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  auto& block = storey.AddComponent<BuildingBlock>();
  block.HP_ = 1;  // any damage the wave draws (0 to 2) breaks it
  WaterDeform::AddTsunami();
  EXPECT_EQ(sea.Force, 5.0f);
  WaterDeform::_tsunamis[0] = -33.0f - 9.0f * 0.02f;  // its front reaches x = 0 this frame
  Frames(1, 0.02f);
  EXPECT_TRUE(block._shattered);
  WaterDeform::_tsunamis[0] = 33.9f;
  Frames(1, 0.02f);
  EXPECT_TRUE(WaterDeform::_tsunamis.empty());
  EXPECT_FALSE(WaterDeform::update);
  EXPECT_EQ(WaterDeform::_tsunamiCount, 0);
  Game::WeaponSettings = {};
}

}  // namespace
