// Terrain: one crater on the ground strip (heights, display and the collider's refit), and
// one frame of the water simulation with the whole strip under water.
#include "bench/Bench.h"
#include "content/Content.h"
#include "content/terrain/TerrainMeshes.h"
#include "engine/base/Curve.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/core/Layers.h"
#include "game/terrain/TerrainDeform.h"
#include "game/terrain/TerrainWater.h"

namespace {

using engine::Vec3;
constexpr float Flat = TerrainMeshes::CityHeight;
constexpr float Level = 13.8f;

TerrainDeform& FreshGround(engine::Scene& scene) {
  scene.Clear(false);
  engine::FrameLoop::Reset();
  return *scene.Instantiate(engine::Templates::Get("Terrain")).GetComponent<TerrainDeform>();
}

void TerrainGroup() {
  RegisterContent();
  engine::Scene& scene = engine::SceneManager::Active();

  TerrainDeform& ground = FreshGround(scene);
  ground.GenerateTerrain(false, 0, false);
  for (int i = 0; i < 10; ++i) engine::FrameLoop::RunFrame(1.0f / 60.0f);
  int n = 0;
  engine::RaycastHit hit;
  // A shallow crater of range 8 at a new spot each time; the ray makes the collider refit now.
  const double crater = bench::MedianMicros(200, [&] {
    const float x = -40.0f + static_cast<float>((n++ * 13) % 80);
    ground.DamageTerrain({x, Flat, 0.0f}, 0.02f, 8.0f);
    engine::Physics::Raycast({x, 40.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 100.0f, Layers::Mask(Layers::Ground));
  });
  bench::Report("terrain", "crater_us", crater, "us");

  TerrainDeform& flooded = FreshGround(scene);
  flooded.coastalTerrain = engine::Curve::Constant(0.6f);
  flooded.GenerateTerrain(false, 3, true);
  TerrainWater& water = *flooded.water;
  for (int i = 0; i < 10; ++i) engine::FrameLoop::RunFrame(1.0f / 60.0f);
  n = 0;
  // Keep the water moving: a blast somewhere along the strip now and then.
  const double frame = bench::MedianMicros(300, [&] {
    if (n++ % 20 == 0) water.WaterDamage({-40.0f + static_cast<float>((n * 7) % 80), Level, 0.0f}, 300.0f, 6.0f);
    water.SpreadWater();
    water.UpdateVerts();
    water.WaterRefresh();
    engine::Physics::SyncTransforms();  // the resized boxes reach the physics world
  });
  bench::Report("water", "frame_us", frame, "us");
  scene.Clear(false);
}

}  // namespace

BENCH_GROUP("terrain", TerrainGroup);
