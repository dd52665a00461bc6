#include <algorithm>
#include "content/terrain/TerrainContent.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/terrain/TerrainMeshes.h"
#include "content/terrain/TerrainSounds.h"
#include "content/terrain/VoxelPreview.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptArguments.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Curve.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "game/city/CityIndex.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/core/TerrainVariant.h"
#include "game/terrain/CloudLayer.h"
#include "game/terrain/SkyChanger.h"
#include "game/terrain/TerrainDeform.h"
#include "game/terrain/TerrainModify.h"
#include "game/terrain/TerrainWater.h"
#include "game/terrain/Water.h"
#include "game/terrain/WaterDeform.h"
#include "game/terrain/WaterParticleAdd.h"

namespace {

using engine::Color;
using engine::Vec3;

// ---------------------------------------------------------------------------------------
// Ground

struct GroundPalette {
  const char* name;
  Color top, soil, shore, deep;
};

/// One material per terrain variant: grassland, the grey low-gravity plain, desert sand
/// and the coast. The "Lit" shader takes the display's colours; the palette rides along
/// on the material for the ground to paint them from its red (untouched earth) and blue
/// (shore) marks.
std::vector<std::shared_ptr<engine::Material>> GroundMaterials() {
  const GroundPalette palettes[] = {
      {"Ground Grass", Color(0.42f, 0.66f, 0.29f), Color(0.56f, 0.40f, 0.25f), Color(0.88f, 0.8f, 0.56f),
       Color(0.29f, 0.21f, 0.15f)},
      {"Ground Dust", Color(0.74f, 0.73f, 0.70f), Color(0.56f, 0.55f, 0.54f), Color(0.80f, 0.78f, 0.72f),
       Color(0.28f, 0.28f, 0.31f)},
      {"Ground Sand", Color(0.92f, 0.79f, 0.52f), Color(0.80f, 0.60f, 0.38f), Color(0.95f, 0.86f, 0.62f),
       Color(0.48f, 0.33f, 0.21f)},
      {"Ground Coast", Color(0.47f, 0.70f, 0.31f), Color(0.56f, 0.42f, 0.27f), Color(0.93f, 0.85f, 0.60f),
       Color(0.30f, 0.23f, 0.17f)},
  };
  std::vector<std::shared_ptr<engine::Material>> out;
  for (const GroundPalette& p : palettes) {
    auto m = std::make_shared<engine::Material>("Lit");
    m->name = p.name;
    m->SetColor("_TopColour", p.top);
    m->SetColor("_SoilColour", p.soil);
    m->SetColor("_ShoreColour", p.shore);
    m->SetColor("_DeepColour", p.deep);
    out.push_back(std::move(m));
  }
  return out;
}

engine::GameObject& BuildWaterJet(engine::Scene& store, engine::Transform& parent) {
  engine::GameObject& jet = store.CreateObject("WaterJet", &parent);
  jet.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // the cone opens along +z: point it down
  auto& ps = jet.AddComponent<engine::ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = true;
  ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  ps.startLifetime = {1.2f, 1.6f};
  ps.startSpeed = {7.0f, 10.0f};
  ps.startSize = {0.22f, 0.4f};
  ps.startColor = engine::ParticleSystem::ColorRange(Color(0.55f, 0.75f, 0.95f, 0.85f), Color(0.75f, 0.88f, 1.0f, 0.7f));
  ps.gravityModifier = 1.0f;
  ps.rateOverTime = 140.0f;
  ps.maxParticles = 600;
  ps.shape = engine::ParticleSystem::ShapeType::Cone;
  ps.angle = 10.0f;
  ps.radius = 0.15f;
  ps.collisionEnabled = true;
  ps.collidesWith = Layers::Mask(Layers::Ground);
  ps.bounce = 0.15f;
  ps.dampen = 0.3f;
  ps.lifetimeLoss = 0.6f;
  auto mat = std::make_shared<engine::Material>("Transparent");
  mat->SetFloat("_EmissionAmount", 0.25f);
  ps.SetSharedMaterial(mat);
  return jet;
}

engine::GameObject& BuildTerrain(engine::Scene& store) {
  engine::GameObject& ground = store.CreateObject("Terrain");
  ground.SetLayer(Layers::Ground);
  auto mesh = TerrainMeshes::Ground();
  auto materials = GroundMaterials();

  auto& renderer = ground.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.SetSharedMaterial(materials[0]);
  ground.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);

  auto& deform = ground.AddComponent<TerrainDeform>();
  deform.materials = materials;
  // Zero slopes at both ends: a smooth mound that meets the untouched ground flat.
  deform.curve = engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // The coast: full height on the left two thirds, a beach sloping into the sea on the right.
  // Flat keys, so the curve never rises above 1 under the city.
  deform.coastalTerrain = engine::Curve({{0.0f, 1.0f, 0.0f, 0.0f},
                                         {0.6f, 1.0f, 0.0f, 0.0f},
                                         {0.86f, 0.45f, 0.0f, 0.0f},
                                         {1.0f, 0.42f, 0.0f, 0.0f}});

  auto& audio = ground.AddComponent<engine::AudioSource>();
  audio.playOnAwake = false;
  audio.loop = true;
  audio.volume = 0.0f;

  engine::GameObject& water = store.CreateObject("Water", &ground.transform());
  water.SetLayer(Layers::IgnoreRaycast);  // the water's trigger boxes stay out of pointer rays
  auto& waterRenderer = water.AddComponent<engine::MeshRenderer>();
  waterRenderer.mesh = TerrainMeshes::Water();
  auto waterMat = std::make_shared<engine::Material>("Water");
  waterMat->name = "Terrain Water";
  waterMat->SetColor("_Color", Color(0.36f, 0.74f, 1.0f, 0.62f));
  waterMat->SetColor("_Colour", Color(0.42f, 0.34f, 0.22f, 0.9f));
  waterMat->SetFloat("_Flow", 1.0f);
  waterMat->SetFloat("_Transition", 0.12f);
  waterRenderer.SetSharedMaterial(waterMat);
  auto& terrainWater = water.AddComponent<TerrainWater>();
  // Loose bodies the rising water carries: the default layer, building pieces and cars.
  terrainWater.waterEffectedLayers = Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::Car);

  engine::GameObject& jet = BuildWaterJet(store, ground.transform());

  auto& modify = ground.AddComponent<TerrainModify>();
  modify.waterParticles = jet.GetComponent<engine::ParticleSystem>();
  // The jet's drops carry the water: each splash on the ground adds to the terrain water.
  jet.AddComponent<WaterParticleAdd>().terrainModify = &modify;
  modify.terrainModify = TerrainSounds::EarthLoop();
  modify.waterModify = TerrainSounds::WaterLoop();
  return ground;
}

// ---------------------------------------------------------------------------------------
// Sea surface

/// Keeps the sea only in the coastal cities: elsewhere it removes itself when the scene
/// starts, so no wave runs over a dry strip.
class SeaOnCoastOnly final : public engine::Behaviour {
 public:
  void Start() override {
    if (!TerrainVariantFor(CityIndex::Stored()).coast) gameObject().scene()->Destroy(gameObject());
  }
};

/// The sea's surface seen from the side: a curtain along the whole strip whose top row
/// (red 1) the waves lift and whose bottom row (red 0) stays at the sea level, so the calm
/// sea shows nothing over the land and a wave stands up as a wall of water.
std::shared_ptr<engine::Mesh> SeaCurtain() {
  auto m = std::make_shared<engine::Mesh>();
  const Color top(0.55f, 0.8f, 1.0f, 0.85f), foot(0.2f, 0.5f, 0.8f, 0.75f);
  for (float x = -85.0f; x <= 95.0f; x += 1.0f) {
    const auto i = static_cast<std::uint32_t>(m->vertices.size());
    m->vertices.push_back({x, 0.0f, 0.0f});
    m->colors.push_back(Color(1.0f, top.g, top.b, top.a));
    m->vertices.push_back({x, 0.0f, 0.0f});
    m->colors.push_back(Color(0.0f, foot.g, foot.b, foot.a));
    if (x > -85.0f) m->Triangles().insert(m->Triangles().end(), {i - 2, i, i + 1, i - 2, i + 1, i - 1});
  }
  m->RecalculateBounds();
  return m;
}

// Where the coast's beach dips under the sea level (13.8), and a floor under its sea bed.
constexpr float SeaShoreX = 13.0f;
constexpr float SeaBedY = 5.0f;

/// The harbour's water as a trigger volume on the sea (its trigger box, which the nuke's
/// lowering switches off): from the shore, where the coast's beach dips under the sea level,
/// to the end of the strip, down to the sea bed and across the street's depth.
void BuildSeaWater(engine::Scene& store, engine::GameObject& sea) {
  constexpr float SeaLevel = 13.8f;
  const Vec3 min{SeaShoreX, SeaBedY, -15.0f}, max{TerrainMeshes::StripEnd, SeaLevel, 15.0f};
  const Vec3 origin = sea.transform().Position();
  auto& box = sea.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetCenter((min + max) * 0.5f - origin);
  box.SetSize(max - min);
  // Projectiles go through to the sea bed and explode there: slowed to a drift by the
  // water's drag, a meteor or bomb falling in would take seconds to reach it. Their entry
  // still splashes the terrain water.
  box.SetExcludeLayers(Layers::Mask(Layers::CarIgnored));

  engine::GameObject& splash = store.CreateObject("Splash", &sea.transform());
  auto& ps = splash.AddComponent<engine::ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  ps.duration = 0.3f;
  ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  ps.rateOverTime = 0.0f;
  ps.bursts = {engine::ParticleSystem::Burst{0.0f, 40, 1, 0.01f, 1.0f}};
  ps.maxParticles = 120;
  ps.startLifetime = {0.6f, 1.1f};
  ps.startSpeed = {4.0f, 9.0f};
  ps.startSize = {0.25f, 0.6f};
  ps.startColor = engine::ParticleSystem::ColorRange(Color(0.8f, 0.92f, 1.0f, 0.9f), Color(0.55f, 0.78f, 0.95f, 0.7f));
  ps.gravityModifier = 1.0f;
  ps.shape = engine::ParticleSystem::ShapeType::Cone;
  ps.angle = 35.0f;
  ps.radius = 0.4f;
  splash.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone opens along +z: point it up
  auto mat = std::make_shared<engine::Material>("Transparent");
  mat->SetFloat("_EmissionAmount", 0.25f);
  ps.SetSharedMaterial(mat);

  auto& water = sea.AddComponent<Water>();
  water._splash = &ps;
  water._splashSounds = {TerrainSounds::Splash()};
}

engine::GameObject& BuildSea(engine::Scene& store) {
  engine::GameObject& sea = store.CreateObject("Sea");
  sea.SetLayer(Layers::IgnoreRaycast);
  // Just under the street and in front of the ground's face; the terrain water fills the
  // harbour to 13.8.
  sea.transform().SetPosition({0.0f, 13.8f, TerrainMeshes::FrontZ - 0.3f});
  auto& r = sea.AddComponent<engine::MeshRenderer>();
  r.mesh = SeaCurtain();
  auto mat = std::make_shared<engine::Material>("Transparent");
  mat->name = "Sea Wave";
  mat->SetColor("_Color", Color(0.85f, 0.95f, 1.0f, 1.0f));
  mat->SetFloat("_EmissionAmount", 0.2f);
  r.SetSharedMaterial(mat);
  auto& deform = sea.AddComponent<WaterDeform>();
  deform._intensity = 6.0f;
  deform._force = 10.0f;
  deform._effectRadius = 3.0f;
  deform._effectLayerMask = Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::BuildingBlock, Layers::Burning, Layers::Car);
  // The wall peaks at the wave's front (33 of its 55 units) and falls steeply ahead of it.
  deform._curve = engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f},
                                 {0.4f, 0.35f, 2.0f, 2.0f},
                                 {0.6f, 1.0f, 0.0f, 0.0f},
                                 {0.7f, 0.45f, -5.0f, -5.0f},
                                 {1.0f, 0.0f, 0.0f, 0.0f}});
  deform._curveNuke = deform._curve;
  BuildSeaWater(store, sea);
  // A scene built for another city (the terrain preview follows the stored one) drops it.
  sea.AddComponent<SeaOnCoastOnly>();

  return sea;
}

// ---------------------------------------------------------------------------------------
// Sky

struct Look {
  Color top, bottom, light;
  float intensity;
  float clouds;
  int effects;  // 0 none, 1 rain, 2 snow
  const char* icon;  // the weather button's icon
  Color cloud;       // the clouds' colour under this sky
};

/// The looks the presets cycle through; entry 3 is the sky's own look (the default preset).
const std::array<Look, 8>& Looks() {
  static const std::array<Look, 8> looks = {{
      {Color(0.30f, 0.55f, 0.92f), Color(0.80f, 0.90f, 0.98f), Color(1.0f, 0.96f, 0.88f), 1.0f, 0.3f, 0, "WeatherClear", Color(1.0f, 1.0f, 1.0f)},   // clear
      {Color(0.45f, 0.62f, 0.86f), Color(0.98f, 0.85f, 0.70f), Color(1.0f, 0.88f, 0.72f), 0.95f, 0.35f, 0, "WeatherMorning", Color(1.0f, 0.93f, 0.86f)},  // morning
      {Color(0.45f, 0.50f, 0.58f), Color(0.72f, 0.75f, 0.80f), Color(0.85f, 0.88f, 0.92f), 0.75f, 0.85f, 0, "WeatherOvercast", Color(0.8f, 0.82f, 0.86f)},  // overcast
      {Color(0.22f, 0.48f, 0.88f), Color(0.78f, 0.90f, 1.0f), Color(1.0f, 0.95f, 0.86f), 1.0f, 0.45f, 0, "WeatherSunny", Color(1.0f, 1.0f, 1.0f)},   // sunny
      {Color(0.20f, 0.22f, 0.48f), Color(0.98f, 0.58f, 0.35f), Color(1.0f, 0.70f, 0.50f), 0.8f, 0.4f, 0, "WeatherDusk", Color(0.98f, 0.72f, 0.66f)},   // dusk
      {Color(0.02f, 0.03f, 0.10f), Color(0.10f, 0.14f, 0.30f), Color(0.55f, 0.62f, 0.90f), 0.45f, 0.25f, 0, "WeatherNight", Color(0.2f, 0.23f, 0.34f)},  // night
      {Color(0.30f, 0.33f, 0.40f), Color(0.55f, 0.58f, 0.63f), Color(0.75f, 0.80f, 0.88f), 0.65f, 0.95f, 1, "WeatherRain", Color(0.52f, 0.55f, 0.6f)},  // rain
      {Color(0.55f, 0.62f, 0.72f), Color(0.88f, 0.90f, 0.94f), Color(0.92f, 0.95f, 1.0f), 0.85f, 0.8f, 2, "WeatherSnow", Color(0.9f, 0.92f, 0.96f)},   // snow
  }};
  return looks;
}

/// Rain or snow falling over the whole strip from a wide box above it.
engine::GameObject& BuildPrecipitation(engine::Scene& store, engine::Transform& parent, bool snow) {
  engine::GameObject& o = store.CreateObject(snow ? "Snow" : "Rain");
  o.transform().SetPosition({0.0f, 42.0f, -1.0f});
  o.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto& ps = o.AddComponent<engine::ParticleSystem>();
  ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  ps.shape = engine::ParticleSystem::ShapeType::Box;
  ps.boxSize = {140.0f, 14.0f, 1.0f};
  if (snow) {
    ps.startLifetime = {14.0f, 18.0f};
    ps.startSpeed = {2.0f, 3.2f};
    ps.startSize = {0.18f, 0.34f};
    ps.startColor = engine::ParticleSystem::ColorRange(Color(1, 1, 1, 0.9f), Color(0.9f, 0.94f, 1.0f, 0.8f));
    ps.rateOverTime = 120.0f;
    ps.maxParticles = 2500;
  } else {
    ps.startLifetime = {1.5f, 1.8f};
    ps.startSpeed = {26.0f, 32.0f};
    ps.startSize = {0.12f, 0.18f};
    ps.startColor = engine::ParticleSystem::ColorRange(Color(0.78f, 0.84f, 0.94f, 0.75f));
    ps.rateOverTime = 700.0f;
    ps.maxParticles = 1500;
  }
  ps.SetSharedMaterial(std::make_shared<engine::Material>("Transparent"));
  o.transform().SetParent(&parent, true);
  o.SetActive(false);
  return o;
}

engine::GameObject& BuildClouds(engine::Scene& store, engine::Transform& parent) {
  engine::GameObject& clouds = store.CreateObject("Clouds");
  auto mat = std::make_shared<engine::Material>("Lit");
  mat->name = "Cloud";
  mat->SetFloat("_EmissionAmount", 0.35f);
  // A dozen puffs of different shapes; the cloud layer places them when the scene starts
  // and shows as many as the weather asks for.
  auto& layer = clouds.AddComponent<CloudLayer>();
  for (unsigned i = 0; i < 12; ++i) {
    engine::GameObject& puff = store.CreateObject("Cloud", &clouds.transform());
    puff.transform().SetPosition({-80.0f + 14.0f * static_cast<float>(i), 26.0f, 235.0f});
    auto& r = puff.AddComponent<engine::MeshRenderer>();
    r.mesh = TerrainMeshes::Cloud(8.0f + static_cast<float>(i % 4) * 1.8f, 3u + 7u * i);
    r.SetSharedMaterial(mat);
    layer._puffs.emplace_back(&puff);
  }
  clouds.transform().SetParent(&parent, true);
  return clouds;
}

engine::GameObject& BuildSky(engine::Scene& store) {
  engine::GameObject& sky = store.CreateObject("Sky");
  // Upside down on purpose: see TerrainMeshes::SkyShell.
  sky.transform().SetPosition({0.0f, 41.0f, 269.0f});
  sky.transform().SetEulerAngles({0.0f, 0.0f, 180.0f});
  const Look& own = Looks()[3];
  auto mat = std::make_shared<engine::Material>("Sky");
  mat->name = "Sky";
  mat->SetColor("_Color1", own.top);
  mat->SetColor("_Color2", own.bottom);
  mat->SetFloat("_Cloud_Density", own.clouds);
  auto& renderer = sky.AddComponent<engine::MeshRenderer>();
  renderer.mesh = TerrainMeshes::SkyShell();
  renderer.SetSharedMaterial(mat);

  engine::GameObject& sun = store.CreateObject("Main Light");
  sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
  auto& light = sun.AddComponent<engine::Light>();
  light.color = own.light;
  light.intensity = own.intensity;
  sun.transform().SetParent(&sky.transform(), true);

  engine::GameObject& clouds = BuildClouds(store, sky.transform());
  engine::GameObject& rain = BuildPrecipitation(store, sky.transform(), false);
  engine::GameObject& snow = BuildPrecipitation(store, sky.transform(), true);

  auto& changer = sky.AddComponent<SkyChanger>();
  changer._sceneLight = &light;
  changer._clouds = &clouds;
  changer._nukeSkyColour1 = Color(0.42f, 0.12f, 0.06f);
  changer._nukeSkyColour2 = Color(1.0f, 0.55f, 0.22f);
  changer._nukeLightColour = Color(1.0f, 0.52f, 0.28f);
  changer._sceneLightColour = own.light;
  changer._sceneIntensity = own.intensity;
  changer._weatherIndex = 3;
  // One preset for every sum of a weather choice and a city index.
  for (int k = 0; k < TerrainCityIndices + TerrainWeatherChoices - 1; ++k) {
    const Look& look = Looks()[static_cast<size_t>(k) % Looks().size()];
    WeatherType preset;
    preset._topColour = look.top;
    preset._bottomColour = look.bottom;
    preset._lightColour = look.light;
    preset._lightIntensity = look.intensity;
    preset._carLights = look.intensity;
    preset._cloudDensity = look.clouds;
    // Heavy skies blow harder; rain is heard on the roofs, snow only in the wind.
    preset._ambienceWind = std::max(0.0f, look.clouds - 0.5f) * 0.8f + (look.effects == 2 ? 0.3f : 0.0f);
    preset._ambienceRain = look.effects == 1 ? 1.0f : 0.0f;
    // Clouds as heavy as the sky, in its colour; the moon base (city 4) has no air to hold any.
    const bool moon = k / TerrainWeatherChoices == 4;
    preset._cloudCover = moon ? 0.0f : std::clamp(0.1f + look.clouds * 0.9f, 0.0f, 1.0f);
    if (moon) preset._cloudDensity = 0.0f;
    preset._cloudColour = look.cloud;
    // No rain, snow or wind where there is no air.
    if (!moon && look.effects == 1) preset._effects = &rain;
    if (!moon && look.effects == 2) preset._effects = &snow;
    if (moon) preset._ambienceRain = preset._ambienceWind = 0.0f;
    changer._weatherTypes.push_back(preset);
  }
  return sky;
}

// ---------------------------------------------------------------------------------------
// Preview scene and commands

/// Shapes the preview's ground for the stored city, as the game controller does in play.
class TerrainPreviewStarter final : public engine::Behaviour {
 public:
  void Start() override {
    TerrainModify* modify = TerrainModify::Instance.Get();
    if (!modify || !modify->terrainDeform) return;
    const TerrainVariant v = TerrainVariantFor(CityIndex::Stored());
    modify->terrainDeform->GenerateTerrain(v.bridge, v.matIndex, v.coast);
  }
};

void BuildTerrainPreview(engine::Scene& scene) {
  engine::RenderSettings::SetAmbientLight(Color(0.5f, 0.54f, 0.62f));
  engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPosition({0.0f, 15.0f, -60.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 16.0f;
  camera.farClipPlane = 1000.0f;
  camera.backgroundColor = Color(0.78f, 0.88f, 0.97f);
  AddTerrainToPlayScene(scene);
  scene.CreateObject("TerrainPreviewStarter").AddComponent<TerrainPreviewStarter>();
}

// What scripted ground requests may ask for: far beyond any city strip and any weapon, but
// short of values that would empty the whole ground.
constexpr float WorldReach = 10000.0f;
constexpr float MaxForce = 100000.0f;
constexpr float MaxRadius = 200.0f;
constexpr float MaxWaterDepth = 100.0f;

/// `crater X Y FORCE RADIUS`, world units: what a bomb of that force and radius does to
/// the ground and the water at (X, Y).
std::string CraterCommand(const engine::ScriptEvent& e) {
  engine::ScriptArguments a(e, "X Y FORCE RADIUS");
  const float x = a.Number("X", -WorldReach, WorldReach), y = a.Number("Y", -WorldReach, WorldReach);
  const float force = a.Number("FORCE", 0.0f, MaxForce), radius = a.Number("RADIUS", 0.0f, MaxRadius);
  if (!a.Done()) return a.Error();
  TerrainModify* modify = TerrainModify::Instance.Get();
  if (!modify) return "crater: no ground in this scene";
  const Vec3 pos{x, y, 0.0f};
  modify->DamageTerrain(pos, force, radius);
  modify->DamageWater(pos, force, radius);
  return {};
}

/// `water X AMOUNT [RANGE]`, world units: adds AMOUNT of depth at x = X at once, falling
/// off to nothing at RANGE (default 3); a negative amount takes water away.
std::string WaterCommand(const engine::ScriptEvent& e) {
  engine::ScriptArguments a(e, "X AMOUNT [RANGE]");
  const float x = a.Number("X", -WorldReach, WorldReach);
  const float amount = a.Number("AMOUNT", -MaxWaterDepth, MaxWaterDepth);
  const float range = a.OptionalNumber("RANGE", 0.0f, MaxRadius, 3.0f);
  if (!a.Done()) return a.Error();
  TerrainModify* modify = TerrainModify::Instance.Get();
  if (!modify) return "water: no ground in this scene";
  modify->ClearWater({x, 0.0f, 0.0f}, amount, range);
  return {};
}

/// `terrain_city INDEX`: stores the city index and opens the preview again, so that each
/// ground variant can be looked at.
std::string TerrainCityCommand(const engine::ScriptEvent& e) {
  engine::ScriptArguments a(e, "a city index");
  const int index = a.Integer("INDEX", 0, CityIndex::Count() - 1);
  if (!a.Done()) return a.Error();
  CityIndex::Store(index);
  engine::SceneManager::LoadScene("TerrainPreview");
  return {};
}

/// `skyflash INTENSITY MAX`: a white weapon flash, as the blasts ask for one.
std::string SkyFlashCommand(const engine::ScriptEvent& e) {
  engine::ScriptArguments a(e, "INTENSITY MAX");
  const float intensity = a.Number("INTENSITY", 0.0f, 100.0f), maximum = a.Number("MAX", 0.0f, 100.0f);
  if (!a.Done()) return a.Error();
  SkyChanger::LightUpdate(intensity, Color::White(), maximum);
  return {};
}

/// `skynuke`: the sky a nuclear blast leaves.
std::string SkyNukeCommand(const engine::ScriptEvent&) {
  SkyChanger::_nukeSky = true;
  SkyChanger::_nukeTimer += 20.0f;
  return {};
}

}  // namespace

std::string WeatherIconName(int preset) {
  const int n = static_cast<int>(Looks().size());
  return Looks()[static_cast<size_t>(((preset % n) + n) % n)].icon;
}

void RegisterTerrainContent() {
  engine::Templates::Register("Terrain", BuildTerrain);
  engine::Templates::Register("Sky", BuildSky);
  engine::Templates::Register("Sea", BuildSea);
  engine::SceneManager::Register("TerrainPreview", BuildTerrainPreview);
  RegisterVoxelPreview();
  engine::ScriptCommands::Register("crater", CraterCommand);
  engine::ScriptCommands::Register("water", WaterCommand);
  engine::ScriptCommands::Register("terrain_city", TerrainCityCommand);
  engine::ScriptCommands::Register("skyflash", SkyFlashCommand);
  engine::ScriptCommands::Register("skynuke", SkyNukeCommand);
}

TerrainDeform& AddTerrainToPlayScene(engine::Scene& scene) {
  engine::GameObject& ground = scene.Instantiate(engine::Templates::Get("Terrain"));
  scene.Instantiate(engine::Templates::Get("Sky"));
  // Only the coastal cities have a sea; elsewhere the scene does not carry one at all.
  if (TerrainVariantFor(CityIndex::Stored()).coast) scene.Instantiate(engine::Templates::Get("Sea"));
  TerrainDeform& deform = *ground.GetComponent<TerrainDeform>();
  if (Game* game = scene.FindObjectOfType<Game>()) game->terrain = &deform;
  return deform;
}
