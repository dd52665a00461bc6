// Terrain: one crater on the ground strip (heights, display and the collider's refit), one
// frame of the water simulation with the whole strip under water, and the voxel slab meshed
// again after a dig.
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
#include "game/terrain/VoxelTerrain.h"
#include "game/terrain/WaterDeform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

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

  // The voxel slab of 256 x 64 cells: one dig under the pointer, then the whole grid
  // meshed again with its walls and handed to the display and the collider (remesh_us);
  // with_collider_us also has the physics world rebuild the collider's triangle tree now
  // (a ray through it), as the next physics step would.
  scene.Clear(false);
  engine::FrameLoop::Reset();
  engine::GameObject& slabObject = scene.CreateObject("VoxelTerrain");
  slabObject.SetLayer(Layers::Ground);
  slabObject.AddComponent<engine::MeshCollider>();
  slabObject.AddComponent<engine::MeshRenderer>();
  VoxelTerrain& slab = slabObject.AddComponent<VoxelTerrain>();
  slab.dimensions = {256, 64, 1};
  slab.Setup();
  n = 0;
  const double remesh = bench::MedianMicros(100, [&] {
    const float x = -120.0f + static_cast<float>((n++ * 17) % 240);
    slab.ChangeTerrain({x, 7.5f - slab.offset.y, 0.0f}, 1);
    slab.OnTerrainGenerate();
  });
  bench::Report("voxel", "remesh_us", remesh, "us");
  const double withCollider = bench::MedianMicros(100, [&] {
    const float x = -120.0f + static_cast<float>((n++ * 17) % 240);
    slab.ChangeTerrain({x, 7.5f - slab.offset.y, 0.0f}, 1);
    slab.OnTerrainGenerate();
    engine::Physics::Raycast({x, 40.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 100.0f, Layers::Mask(Layers::Ground));
  });
  bench::Report("voxel", "remesh_with_collider_us", withCollider, "us");

  // The harbour's sea surface with a wave running over a city's worth of storeys: the
  // vertices lifted and the wave front's hits, one frame.
  scene.Clear(false);
  engine::FrameLoop::Reset();
  WaterDeform& sea = *scene.Instantiate(engine::Templates::Get("Sea")).GetComponent<WaterDeform>();
  for (int i = 0; i < 400; ++i) {
    engine::GameObject& storey = scene.CreateObject("Storey");
    storey.SetLayer(Layers::BuildingBlock);
    storey.transform().SetPosition({-45.0f + static_cast<float>(i % 40) * 2.3f, 14.7f + static_cast<float>(i / 40) * 1.5f, 0.0f});
    storey.AddComponent<engine::BoxCollider>().SetSize({2.0f, 1.4f, 2.0f});
  }
  engine::Physics::SyncTransforms();
  n = 0;
  const double wave = bench::MedianMicros(300, [&] {
    if (WaterDeform::_tsunamis.empty()) WaterDeform::AddTsunami();
    // The wave at a new place along its run each frame (its front from -47 to 67).
    WaterDeform::_tsunamis[0] = -80.0f + static_cast<float>((n++ * 7) % 114);
    sea.Update();
  });
  bench::Report("sea", "wave_frame_us", wave, "us");
  WaterDeform::ResetSea();
  scene.Clear(false);
}

}  // namespace

BENCH_GROUP("terrain", TerrainGroup);
