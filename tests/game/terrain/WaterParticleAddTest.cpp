// The pour jet's drops add the terrain water where they land: one request of the set
// amount per collider a frame, at its first drop's landing point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/terrain/WaterParticleAdd.h"
#include "tests/game/terrain/TerrainFixture.h"

namespace {

using engine::Vec3;

/// Sits on the ground and writes down, frame by frame, where the jet's first drop landed.
class LandingLog final : public engine::Behaviour {
 public:
  std::vector<Vec3> landings;
  std::vector<engine::ParticleCollisionEvent> events;
  void OnParticleCollision(engine::GameObject& jet) override {
    auto* ps = jet.GetComponent<engine::ParticleSystem>();
    if (ps && ps->GetCollisionEvents(gameObject(), events) > 0) landings.push_back(events.front().intersection);
  }
};

TEST_F(TerrainTest, TheJetsDropsAddExactlyTheirWaterWhereTheyLand) {
  PlainGround();
  TerrainModify& modify = *TerrainModify::Instance;
  TerrainWater& water = *modify.terrainWater;
  ASSERT_NE(modify.waterParticles->gameObject().GetComponent<WaterParticleAdd>(), nullptr) << "the template's jet";
  auto& log = modify.gameObject().AddComponent<LandingLog>();
  Frames(1);
  const float before = Total(water);
  for (int i = 0; i < 60; ++i) {
    modify.ModifyWater({6.0f, Flat + 5.0f, 0.0f}, 1.0f);
    Frames(1, 0.02f);
  }
  modify.StopModifyWater();
  ASSERT_FALSE(log.landings.empty()) << "drops reach the ground in 1.2 s";
  // What those landings ask for: AddWater(point, 1) each, 0.02 s frames.
  float asked = 0.0f;
  for (const Vec3& at : log.landings) {
    EXPECT_NEAR(at.x, 6.0f, 2.0f) << "under the jet";
    for (int i = 0; i < water.pointLenth; ++i) {
      const float d = std::fabs(at.x - water.PointVertex(i).x);
      if (d < 3.0f) asked += 0.02f * 10.0f * (1.0f - d / 3.0f) * WaterParticleAdd::WaterPerHit;
    }
  }
  EXPECT_NEAR(Total(water) - before, asked, asked * 0.02f);
  // Far from the jet nothing arrived, and once it stops no more water comes.
  EXPECT_EQ(water.waterDensity[static_cast<size_t>(PointAt(water, -20.0f))], 0.0f);
  for (int i = 0; i < 120; ++i) Frames(1, 0.02f);
  const size_t landed = log.landings.size();
  const float after = Total(water);
  Frames(30, 0.02f);
  EXPECT_EQ(log.landings.size(), landed);
  EXPECT_NEAR(Total(water), after, 1e-3f);
}

}  // namespace
