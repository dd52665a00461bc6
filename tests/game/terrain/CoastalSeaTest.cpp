// The coastal cities' sea in the play scene: its water volume over the harbour, what it
// slows and what it lets through, and a nuclear blast dropping it.
#include <gtest/gtest.h>

#include <optional>

#include "content/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Layers.h"
#include "game/core/OneTimeSetup.h"
#include "game/terrain/TerrainDeform.h"
#include "game/terrain/TerrainWater.h"
#include "game/terrain/Water.h"
#include "game/terrain/WaterDeform.h"
#include "game/weapons/explosives/Bomb.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

using engine::Vec3;

class CoastalSeaTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    RegisterContent();
    OneTimeSetup::SetSeedOverride(2u);
    engine::KeyValueStore::SetInt("City", 21);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
    Frames(90);  // the city stands and the black screen lifts
    sea = WaterDeform::Instance.Get();
    ASSERT_NE(sea, nullptr);
    volume = sea->gameObject().GetComponent<Water>();
    box = sea->_boxCollider.Get();
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsTrigger());
  }
  void TearDown() override {
    SpineTest::TearDown();
    OneTimeSetup::SetSeedOverride(std::nullopt);
  }

  /// A ball of `layer` over the middle of the harbour, falling at `speed`.
  engine::Rigidbody& Drop(int layer, float speed) {
    engine::GameObject& o = World().CreateObject("Dropped");
    o.SetLayer(layer);
    o.transform().SetPosition({30.0f, 16.0f, 0.0f});
    o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetVelocity({0.0f, -speed, 0.0f});
    return body;
  }

  WaterDeform* sea = nullptr;
  Water* volume = nullptr;
  engine::BoxCollider* box = nullptr;
};

// Every wet point of the harbour as the city starts lies inside the volume, its surface
// under the volume's top (the sea level) and its bed over its floor.
TEST_F(CoastalSeaTest, TheWaterVolumeCoversTheHarboursWater) {
  const TerrainWater* water = World().FindObjectOfType<TerrainWater>();
  ASSERT_NE(water, nullptr);
  const engine::Bounds b = box->Bounds();
  int wet = 0;
  for (int i = 0; i < water->pointLenth; ++i) {
    if (water->waterDensity[static_cast<size_t>(i)] <= 0.1f) continue;
    ++wet;
    const Vec3 p = water->PointVertex(i);
    SCOPED_TRACE(p.x);
    EXPECT_GE(p.x, b.Min().x);
    EXPECT_LE(p.x, b.Max().x);
    EXPECT_GT(p.y - water->waterDensity[static_cast<size_t>(i)], b.Min().y) << "its sea bed above the floor";
    EXPECT_LE(p.y, b.Max().y + 0.01f) << "the surface inside it";
  }
  EXPECT_GT(wet, 50) << "a harbour tens of metres wide";
}

// What falls in fast splashes and is slowed to a drift; a projectile flies through untouched
// (the drag would hold a meteor for seconds before the sea bed that sets it off).
TEST_F(CoastalSeaTest, WhatFallsInIsSlowedButProjectilesGoThrough) {
  struct Case {
    const char* name;
    int layer;
    float drag;
  };
  const Case cases[] = {{"a piece of rubble", Layers::BuildingPiece, Water::DragInside},
                        {"a car", Layers::Car, Water::DragInside},
                        {"a bomb", Layers::CarIgnored, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Rigidbody& body = Drop(c.layer, 15.0f);
    Frames(15);
    ASSERT_LT(body.transform().Position().y, 13.0f) << "under the sea level";
    EXPECT_EQ(body.Drag(), c.drag);
    World().DestroyImmediate(body.gameObject());
  }
}

TEST_F(CoastalSeaTest, AMeteorFallingIntoTheHarbourGoesOffOnTheSeaBed) {
  engine::GameObject& go = World().Instantiate(engine::Templates::Get("Meteor"));
  Bomb& meteor = *go.GetComponent<Bomb>();
  ASSERT_TRUE(meteor._meteor);
  go.transform().SetPosition({30.0f, 18.0f, 0.0f});
  meteor.Initialise();
  go.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, -20.0f, 0.0f});
  engine::Ref<Bomb> live = &meteor;
  int frames = 0;
  while (live && live->_alive && frames < 300) {
    Frames(1);
    ++frames;
  }
  EXPECT_LT(frames, 60) << "within a second of the splash";
}

// The nuke drops the sea 15 under its rest and runs no wave while it is down; the first body
// found standing in its water lets the lowering go and switches the volume off.
TEST_F(CoastalSeaTest, ANukeOnTheCoastLowersTheSea) {
  engine::GameObject& go = World().Instantiate(engine::Templates::Get("Nuke"));
  Bomb& nuke = *go.GetComponent<Bomb>();
  ASSERT_TRUE(nuke._changeSky);
  go.transform().SetPosition({0.0f, 40.0f, 0.0f});
  nuke.Initialise();
  WaterDeform::AddTsunami();
  nuke.Detonate();
  EXPECT_TRUE(WaterDeform::_nuke);
  Frames(1);
  EXPECT_TRUE(WaterDeform::_tsunamis.empty()) << "the wave is dropped";
  for (size_t i = 0; i < sea->_verts.size(); ++i) EXPECT_NEAR(sea->_verts[i].y, sea->_vertsDefault[i].y - 15.0f, 1e-4f);

  engine::Rigidbody& body = Drop(Layers::Default, 2.0f);
  for (int i = 0; i < 30 && WaterDeform::_nuke; ++i) Frames(1);
  EXPECT_FALSE(WaterDeform::_nuke) << "something stood in the water";
  EXPECT_FALSE(box->Enabled()) << "the volume is off";
  EXPECT_EQ(body.Drag(), 0.0f) << "no water to slow it";
  EXPECT_NEAR(sea->_verts[0].y, sea->_vertsDefault[0].y - 15.0f, 1e-4f) << "and the sea stays down";
}

}  // namespace
