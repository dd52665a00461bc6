/*
 * Sets up a scene for looking at one city: camera, sun, ground, managers and a copy of the city's
 * template. The city index comes from the seed override or the stored value, and sets gravity and
 * terrain. A look derived from that index picks the template, camera and colours. The ground is
 * laid and the managers are created before the city is instantiated, and a small behaviour reports
 * piece and body counts while the scene runs.
 */
#include "content/city/CityPreviewScene.h"

#include <exception>
#include <string>
#include <memory>

#include "content/city/CityMeshes.h"
#include "content/city/CityTemplates.h"
#include "engine/base/RunStats.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/city/BuildingBlock.h"
#include "game/city/BuildingSpawner.h"
#include "game/city/CityController.h"
#include "game/city/CityIndex.h"
#include "game/city/CombineShatterMesh.h"
#include "game/city/DebrisManager.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/core/OneTimeSetup.h"
#include "game/core/PoolManager.h"
#include "game/core/TerrainVariant.h"

namespace {

using engine::Color;
using engine::Vec3;
namespace M = CityMeshes;

/// Publishes what the city is doing to the run's figures.
class CityStats final : public engine::Behaviour {
 public:
  void LateUpdate() override {
    engine::RunStats::Set("city.pieces_loose", static_cast<double>(CombineShatterMesh::_pieceRigidbodies.size()));
    engine::RunStats::Set("city.bodies", static_cast<double>(engine::Physics::BodyCount()));
    engine::RunStats::Set("city.awake_bodies", static_cast<double>(engine::Physics::AwakeBodyCount()));
    engine::RunStats::Set("city.building", BuildingSpawner::HasSpawnBuildingsQueued() ? 1.0 : 0.0);
  }
};

// Lays a box centred at `centre`, so its top lies half of size.y higher. Only a solid one gets the
// ground layer and a collider of the same size; the sea and the road are drawn without either.
void Ground(engine::Scene& scene, const std::string& name, const Vec3& centre, const Vec3& size, const Color& top,
            const Color& side, const std::shared_ptr<engine::Material>& material, bool solid = true) {
  auto mesh = std::make_shared<engine::Mesh>();
  M::AddBox(*mesh, Vec3{0.0f}, size, top, side);
  engine::GameObject& go = scene.CreateObject(name);
  go.transform().SetPosition(centre);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = M::Finish(mesh);
  r.SetSharedMaterial(material);
  if (!solid) return;
  go.SetLayer(Layers::Ground);
  go.AddComponent<engine::BoxCollider>().SetSize(size);
}

void BuildPreview(engine::Scene& scene) {
  const int index = CityPreviewIndex();
  // Set before the city is instantiated at the end, so spawning code that reads it finds the
  // previewed city.
  CityController::_currentCity = index;
  engine::Physics::SetGravity({0.0f, Game::GravityFor(index), 0.0f});
  const TerrainVariant variant = TerrainVariantFor(index);
  // `index` can run past the eight looks, so gravity and terrain take `index` while everything
  // chosen by appearance takes `look`. Look 4 is the moon base, which gets dimmer, bluer light.
  const int look = CityController::TemplateIndex(index);

  engine::RenderSettings::SetAmbientLight(look == 4 ? Color(0.35f, 0.36f, 0.42f) : Color(0.5f, 0.53f, 0.6f));
  engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  // Downtown's towers need the wide view; the low towns are framed closer.
  const bool tall = look == 0 || look == 2;
  cameraObject.transform().SetPosition(tall ? Vec3{0.0f, 26.0f, -48.0f} : Vec3{0.0f, 21.0f, -36.0f});
  cameraObject.transform().SetEulerAngles({tall ? 6.0f : 8.0f, 0.0f, 0.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 40.0f;
  camera.farClipPlane = 900.0f;
  // Listed in the order of CityTemplates::CityNames, as are the ground colours further down; a
  // reordered city list needs both tables reordered too.
  const Color skies[8] = {Color(0.62f, 0.78f, 0.95f), Color(0.55f, 0.75f, 0.95f), Color(0.7f, 0.85f, 0.95f),
                          Color(0.85f, 0.9f, 0.95f), Color(0.05f, 0.05f, 0.1f), Color(0.66f, 0.84f, 0.98f),
                          Color(0.72f, 0.74f, 0.76f), Color(0.6f, 0.82f, 0.96f)};
  camera.backgroundColor = skies[look % 8];

  engine::GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetEulerAngles({45.0f, 30.0f, 0.0f});
  auto& light = sun.AddComponent<engine::Light>();
  light.color = look == 4 ? Color(0.9f, 0.92f, 1.0f) : Color(1.0f, 0.95f, 0.86f);
  light.intensity = 1.0f;

  auto lit = std::make_shared<engine::Material>("Lit");
  const Color grounds[8] = {Color(0.45f, 0.47f, 0.5f), Color(0.86f, 0.72f, 0.5f), Color(0.42f, 0.62f, 0.32f),
                            Color(0.93f, 0.95f, 0.97f), Color(0.6f, 0.6f, 0.62f), Color(0.45f, 0.68f, 0.32f),
                            Color(0.42f, 0.42f, 0.44f), Color(0.8f, 0.72f, 0.55f)};
  const Color top = grounds[look % 8], side = Color(0.45f, 0.33f, 0.22f);
  const float g = CityTemplates::GroundHeight;
  // The two rims span x from -95 to -9 and from 9 to 95, leaving an 18 m gap. The valley floor is
  // 20 m wide, so it runs 1 m under each rim, and its top lies 9 m below ground height.
  if (variant.bridge) {
    Ground(scene, "GroundLeft", {-52.0f, g - 5.0f, 15.0f}, {86.0f, 10.0f, 140.0f}, top, side, lit);
    Ground(scene, "GroundRight", {52.0f, g - 5.0f, 15.0f}, {86.0f, 10.0f, 140.0f}, top, side, lit);
    Ground(scene, "ValleyFloor", {0.0f, g - 14.0f, 15.0f}, {20.0f, 10.0f, 140.0f}, top * 0.8f, side, lit);
  } else if (variant.coast) {
    // The land ends at x = 35, exactly where the sea and its bed begin. The water's top is 0.3 m
    // below ground height and the bed's top 3 m below; since the water has no collider, bodies
    // pass through it and come to rest on the bed.
    Ground(scene, "Ground", {-30.0f, g - 5.0f, 15.0f}, {130.0f, 10.0f, 140.0f}, top, side, lit);
    auto water = std::make_shared<engine::Material>("Water");
    Ground(scene, "Sea", {75.0f, g - 0.8f, 15.0f}, {80.0f, 1.0f, 140.0f}, Color(0.2f, 0.5f, 0.75f), Color(0.2f, 0.45f, 0.7f),
           water, false);
    Ground(scene, "SeaBed", {75.0f, g - 8.0f, 15.0f}, {80.0f, 10.0f, 140.0f}, Color(0.6f, 0.55f, 0.4f), side, lit);
  } else {
    Ground(scene, "Ground", {0.0f, g - 5.0f, 15.0f}, {190.0f, 10.0f, 140.0f}, top, side, lit);
  }
  // The road in front of the buildings.
  Ground(scene, "Road", {0.0f, g + 0.01f, -5.5f}, {variant.bridge ? 0.1f : 150.0f, 0.02f, 3.0f}, Color(0.3f, 0.3f, 0.32f),
         Color(0.3f, 0.3f, 0.32f), lit, false);

  scene.CreateObject("PoolManager").AddComponent<PoolManager>()._initialPoolSize = 4;
  scene.CreateObject("DebrisManager").AddComponent<DebrisManager>();
  scene.CreateObject("CityStats").AddComponent<CityStats>();
  // City gives null for a look outside its list, and the scene then stays an empty stage.
  if (engine::GameObject* city = CityTemplates::City(look))
    scene.Instantiate(*city, city->transform().Position(), city->transform().Rotation());
}

}  // namespace

int CityPreviewIndex() {
  // A seed of 50 shows city 2, since 50 mod 24 is 2. The override wins over the stored index.
  if (auto seed = OneTimeSetup::SeedOverride()) return static_cast<int>(*seed % 24u);
  return CityIndex::Stored();
}

void RegisterCityPreviewScene() { engine::SceneManager::Register("CityPreview", BuildPreview); }
