#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Layers.h"
#include "tests/game/terrain/TerrainFixture.h"

namespace {

using engine::Vec3;

TEST_F(TerrainTest, DryCityStartsDryAndLowGroundFillsLevelTo13_8) {
  struct Case {
    float factor;  // scales the prepared ground (the flat to about 17.2)
    bool flooded;
  };
  for (const Case c : {Case{1.0f, false}, Case{0.6f, true}}) {
    World().Clear(false);
    TerrainDeform& ground = ScaledGround(c.factor);
    TerrainWater& water = *ground.water;
    ASSERT_EQ(water.pointLenth, 251);
    for (int i = 0; i < water.pointLenth; ++i) {
      if (c.flooded) {
        EXPECT_NEAR(water.waterDensity[static_cast<size_t>(i)] + water.G(i), Level, 1e-4f);
      } else {
        EXPECT_EQ(water.waterDensity[static_cast<size_t>(i)], 0.0f);
      }
    }
    Frames(1);
    // Level water has nowhere to go; only the ends run off.
    const int mid = PointAt(water, 0.0f);
    if (c.flooded) {
      EXPECT_NEAR(water.GetWaterHeight({0.0f, 0.0f, 0.0f}), Level, 1e-3f);
    }
    EXPECT_EQ(water.waterDensity[static_cast<size_t>(mid)] > 0.0f, c.flooded);
  }
}

TEST_F(TerrainTest, EveryPointHasOneOrTwoNeighboursAndOnlyTheEndsAreOpen) {
  TerrainWater& water = *PlainGround().water;
  int ends = 0;
  for (int i = 0; i < water.pointLenth; ++i) {
    const int a = water.neighbours[static_cast<size_t>(i) * 2], b = water.neighbours[static_cast<size_t>(i) * 2 + 1];
    EXPECT_GE(a, 0);
    if (b < 0) ++ends;
  }
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(water.fluxMap.size(), 2u * 250u);
}

TEST_F(TerrainTest, EndsDrainWhatTheyHold) {
  TerrainWater& water = *PlainGround().water;
  water.ClearWater({-50.0f, 0.0f, 0.0f}, 2.0f, 0.3f);  // the first point only
  ASSERT_FLOAT_EQ(water.waterDensity[0], 2.0f);
  Frames(1, 0.02f);
  // An end loses timeSpeed (0.1) of its depth a frame; its dry neighbour sends nothing back.
  EXPECT_NEAR(water.waterDensity[0], 1.8f, 1e-5f);
  Frames(200, 0.02f);
  // Most of it runs off the end; a thin film spreads inwards over the flat ground.
  EXPECT_LT(water.waterDensity[0], 0.05f);
  EXPECT_LT(Total(water), 0.4f);
}

// The flow runs on the physics step, so the frame rate does not change how fast water runs.
TEST_F(TerrainTest, ThePourEndsTheSameAtEveryFrameRate) {
  std::vector<float> left;
  for (const float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 120.0f}) {
    SCOPED_TRACE(frame);
    World().Clear(false);
    TerrainWater& water = *PlainGround().water;
    // Near an end, so that some of it runs off within the run.
    water.ClearWater({-44.0f, 0.0f, 0.0f}, 3.0f, 6.0f);
    const float poured = Total(water);
    Frames(static_cast<int>(std::lround(4.0f / frame)), frame);
    left.push_back(Total(water));
    EXPECT_LT(left.back(), poured * 0.95f) << "some ran off";
  }
  for (const float l : left) EXPECT_NEAR(l, left[0], left[0] * 0.02f);
}

TEST_F(TerrainTest, PushDrivesWaterOutAndPullDrawsItIn) {
  struct Case {
    bool push;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    World().Clear(false);
    TerrainWater& water = *ScaledGround(0.6f).water;
    const auto mid = static_cast<size_t>(PointAt(water, 0.0f));
    const float start = water.waterDensity[mid];
    if (c.push)
      water.WaterDamageXOnly({0.0f, 0.0f, 0.0f}, 1000.0f, 0.3f);
    else
      water.WaterAttractionXOnly({0.0f, 0.0f, 0.0f}, 1000.0f, 0.3f);
    EXPECT_FLOAT_EQ(c.push ? water.densityInteractions[mid] : water.densityAttractions[mid], 10.0f);
    Frames(5, 0.02f);
    if (c.push) {
      EXPECT_LT(water.waterDensity[mid], start - 0.5f);
    } else {
      EXPECT_GT(water.waterDensity[mid], start + 0.5f);
    }
    // Both decay by themselves: 10 at 0.1 a frame.
    Frames(100, 0.02f);
    EXPECT_EQ(water.densityInteractions[mid], 0.0f);
    EXPECT_EQ(water.densityAttractions[mid], 0.0f);
  }
}

TEST_F(TerrainTest, LonePuddleEvaporatesButAPoolDoesNot) {
  struct Case {
    float depth;
    bool gone;
  };
  for (const Case c : {Case{0.00005f, true}, Case{0.5f, false}}) {
    World().Clear(false);
    TerrainDeform& ground = PlainGround();
    TerrainWater& water = *ground.water;
    const auto k = static_cast<size_t>(PointAt(water, 0.0f));
    // A one-point pit, so the puddle has nowhere to run.
    ground.terrainDensity[static_cast<size_t>(water.terrainPoints[k])] = 14.0f;
    water.waterDensity[k] = c.depth;
    Frames(1, 0.02f);
    EXPECT_EQ(water.waterDensity[k] == 0.0f, c.gone) << c.depth;
  }
}

TEST_F(TerrainTest, DryPointsBesideWaterSitAtItsEdgeOrUnderTheirGround) {
  struct Case {
    const char* name;
    float rightGround;  // ground of the dry point right of a one-point pool 0.5 deep
    bool atEdge;
  };
  for (const Case c : {Case{"HigherGroundShowsTheEdge", 16.0f, true}, Case{"LevelGroundDipsUnder", Flat + 0.5f, false}}) {
    World().Clear(false);
    TerrainDeform& ground = PlainGround();
    TerrainWater& water = *ground.water;
    const int k = PointAt(water, 0.0f);
    auto groundOf = [&](int point) -> float& {
      return ground.terrainDensity[static_cast<size_t>(water.terrainPoints[static_cast<size_t>(point)])];
    };
    // The pool: 0.5 deep on the flat, walled on the left exactly at its surface so it stays put.
    water.waterDensity[static_cast<size_t>(k)] = 0.5f;
    groundOf(k - 1) = Flat + 0.5f;
    groundOf(k + 1) = c.rightGround;
    Frames(1, 0.02f);
    const float pool = water.waterDensity[static_cast<size_t>(k)] + groundOf(k);
    const engine::Vec3 dry = water.PointVertex(k + 1);
    EXPECT_EQ(water.waterDensity[static_cast<size_t>(k + 1)], 0.0f) << c.name;
    EXPECT_NEAR(dry.y, c.atEdge ? pool : c.rightGround - 0.25f, 1e-5f) << c.name;
    // Far from any water the surface hides under the ground.
    EXPECT_NEAR(water.PointVertex(k + 20).y, groundOf(k + 20) - 0.25f, 1e-5f) << c.name;
  }
}

TEST_F(TerrainTest, AtlantisIsRequestedOnceWhenTheWaterFirstPasses500) {
  CreateControllers();
  TerrainDeform& ground = PlainGround();
  TerrainWater& water = *ground.water;
  Frames(1);
  EXPECT_FALSE(water.sentAch);
  EXPECT_FALSE(Find(AchievementType::ATLANTIS).IsUnlocked());

  water.ClearWater({0.0f, 0.0f, 0.0f}, 30.0f, 40.0f);  // far more than 500 in all
  Frames(1);
  EXPECT_TRUE(water.sentAch);
  EXPECT_TRUE(Find(AchievementType::ATLANTIS).IsUnlocked());

  // The request belongs to the city: draining and flooding again asks no more.
  water.sentAch = true;
  water.ClearWater({0.0f, 0.0f, 0.0f}, -30.0f, 60.0f);
  Frames(1);
  EXPECT_LT(water.totalDensity, 500.0f);
  EXPECT_TRUE(water.sentAch);
}

TEST_F(TerrainTest, BurningBodyFallingIntoWaterIsPutOutAndFrozen) {
  TerrainWater& water = *ScaledGround(0.6f).water;
  Frames(2);
  engine::GameObject& burning = World().CreateObject("Burning");
  burning.SetLayer(Layers::Burning);
  burning.transform().SetPosition({0.0f, 16.0f, 0.0f});
  auto& body = burning.AddComponent<engine::Rigidbody>();
  auto& sphere = burning.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(0.4f);
  engine::GameObject& flames = World().CreateObject("Flames", &burning.transform());
  auto& fire = flames.AddComponent<engine::ParticleSystem>();
  fire.Play();
  ASSERT_TRUE(fire.IsEmitting());

  Frames(90);
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_FALSE(sphere.Enabled());
  EXPECT_FALSE(fire.IsEmitting());
  // Frozen where it met the water, not on the bottom.
  const float y = burning.transform().Position().y;
  EXPECT_GT(y, water.G(PointAt(water, 0.0f)) + 1.0f);
  Frames(30);
  EXPECT_FLOAT_EQ(burning.transform().Position().y, y);
}

TEST_F(TerrainTest, RisingWaterCarriesBodiesDownstream) {
  TerrainWater& water = *ScaledGround(0.6f).water;
  Frames(2);
  engine::GameObject& crate = World().CreateObject("Crate");
  crate.transform().SetPosition({4.0f, 13.0f, 0.0f});
  auto& body = crate.AddComponent<engine::Rigidbody>();
  body.SetUseGravity(false);
  crate.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
  // A heap of water to the left runs right and lifts the surface under the crate.
  water.ClearWater({0.0f, 0.0f, 0.0f}, 6.0f, 3.0f);
  Frames(20);
  EXPECT_GT(body.Velocity().x, 0.1f);
}

TEST_F(TerrainTest, TsunamiSweepsTheStripAndEnds) {
  TerrainWater& water = *PlainGround().water;
  water.Tsunami();
  Frames(30);  // 0.5 s: the front is near x = -40
  EXPECT_GT(water.waterDensity[static_cast<size_t>(PointAt(water, -41.0f))], 0.0f);
  EXPECT_EQ(water.waterDensity[static_cast<size_t>(PointAt(water, 20.0f))], 0.0f);
  Frames(540);
  float peak = 0.0f;
  for (float w : water.waterDensity) peak = std::max(peak, w);
  EXPECT_LE(peak, 30.0f);
  const float afterwards = Total(water);
  Frames(10);
  // The wave has passed: nothing more is added, the ends only drain.
  EXPECT_LE(Total(water), afterwards + 1e-3f);
}

TEST_F(TerrainTest, OperationsKeepDepthsAndPullsInBounds) {
  TerrainWater& water = *ScaledGround(0.6f).water;
  water.ClearWater({0.0f, 0.0f, 0.0f}, 100.0f, 5.0f);
  water.WaterDamageBlackHole({0.0f, 5.0f, 0.0f}, 50000.0f, 12.0f);
  water.WaterAttractionXOnly({10.0f, 0.0f, 0.0f}, 1e6f, 5.0f);
  for (int i = 0; i < water.pointLenth; ++i) {
    const auto k = static_cast<size_t>(i);
    EXPECT_GE(water.waterDensity[k], 0.0f);
    EXPECT_LE(water.waterDensity[k], 30.0f);
    EXPECT_LE(water.densityAttractions[k], 30.0f);
  }
  EXPECT_FLOAT_EQ(water.densityAttractions[static_cast<size_t>(PointAt(water, 10.0f))], 10.0f);
  EXPECT_FLOAT_EQ(water.densityAttractions[static_cast<size_t>(PointAt(water, 0.0f))], 30.0f);
}

}  // namespace
