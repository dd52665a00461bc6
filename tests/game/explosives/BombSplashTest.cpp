#include <cstddef>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Ref.h"
#include "game/weapons/explosives/Bomb.h"
#include "tests/game/terrain/TerrainFixture.h"

namespace {

// The flooded ground of the terrain tests, with a bomb dropped into its water.
using BombSplashTest = TerrainTest;

TEST_F(BombSplashTest, ABombEnteringTheWaterSplashesAndFliesOnUntilItTouchesTheGround) {
  TerrainWater& water = *ScaledGround(0.6f).water;
  Frames(2);
  const auto mid = static_cast<size_t>(PointAt(water, 0.0f));
  ASSERT_GT(water.waterDensity[mid], 1.0f) << "flooded here";

  engine::GameObject& go = World().CreateObject("Bomb");
  go.transform().SetPosition({0.0f, Level + 3.0f, 0.0f});
  go.AddComponent<engine::Rigidbody>();
  go.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
  Bomb& bomb = go.AddComponent<Bomb>();
  bomb.Initialise();
  // With no pool the detonated bomb is destroyed: follow it through a handle.
  engine::Ref<Bomb> live = &bomb;
  const auto alive = [&] { return live && live->_alive; };

  bool splashedWhileFlying = false, splashedBeforeTheWater = false;
  float lastY = go.transform().Position().y;
  for (int frame = 0; frame < 150 && alive(); ++frame) {
    lastY = live->transform().Position().y;
    Frames(1);
    if (water.densityInteractions[mid] <= 0.0f) continue;
    if (lastY > Level + 1.0f) splashedBeforeTheWater = true;
    if (alive()) splashedWhileFlying = true;
  }
  EXPECT_FALSE(splashedBeforeTheWater);
  EXPECT_TRUE(splashedWhileFlying) << "the splash pushes the water and the bomb keeps going";
  // Only the ground under the water stops it.
  EXPECT_FALSE(alive());
  EXPECT_LT(lastY, Level - 0.5f);
}

}  // namespace
