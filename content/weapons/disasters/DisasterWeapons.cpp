#include "content/weapons/disasters/DisasterWeapons.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponBuild.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/disasters/DisasterSounds.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Math.h"
#include "engine/base/Mesh.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/Layers.h"
#include "game/weapons/disasters/EarthQuake.h"
#include "game/weapons/disasters/Tsunami.h"
#include "game/weapons/disasters/Volcano.h"
#include "game/weapons/explosives/Fireball.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec3;

/// What the quake shakes and the wave would hit: loose bodies, pieces, storeys and cars.
constexpr int GroundShaken = Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::BuildingBlock, Layers::Car);
/// The street's height in every city: dust and spray start there.
constexpr float StreetY = 14.2f;

/// A looping, world-space particle stream that the weapon plays and stops itself.
ParticleSystem& Stream(Scene& store, GameObject& parent, const std::string& name, float rate, int maxParticles) {
  GameObject& o = store.CreateObject(name, &parent.transform());
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = true;
  ps.rateOverTime = rate;
  ps.maxParticles = maxParticles;
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.SetSharedMaterial(std::make_shared<engine::Material>("Transparent"));
  return ps;
}

// ---------------------------------------------------------------------------------------
// Earthquake

/// Stands at the world origin; it shakes the whole street, so its reach covers every city
/// strip, and pushes loose bodies, building pieces, storeys and cars.
GameObject& EarthQuakeTemplate(Scene& s) {
  GameObject& go = s.CreateObject("EarthQuake");
  auto& q = go.AddComponent<EarthQuake>();
  // Dust shaken up along the whole street.
  ParticleSystem& dust = Stream(s, go, "Dust", 70.0f, 500);
  dust.transform().SetLocalPosition({0.0f, StreetY, -2.0f});
  dust.shape = ParticleSystem::ShapeType::Box;
  dust.boxSize = {70.0f, 0.4f, 2.0f};
  dust.startLifetime = {1.5f, 3.0f};
  dust.startSpeed = {0.3f, 1.2f};
  dust.startSize = {1.2f, 2.6f};
  dust.startColor = {Color(0.62f, 0.55f, 0.45f, 0.55f), Color(0.48f, 0.42f, 0.35f, 0.45f)};
  dust.gravityModifier = -0.05f;
  dust.shapeRotation = {-90.0f, 0.0f, 0.0f};
  dust.sizeOverLifetimeEnabled = true;
  dust.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
  dust.colorOverLifetimeEnabled = true;
  dust.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{0.0f, 0.0f}, {1.0f, 0.2f}, {0.0f, 1.0f}});
  q._dust = &dust;
  q._effectDistance = 70.0f;
  q._effectMask = GroundShaken;
  q._earthQuakeTime = 5.0f;
  // Force scales in newtons, for storeys of about 20 kg and pieces of one or two under
  // the cities' -4 gravity: the start rocks the buildings, the end breaks them apart.
  q._startEarthQuakePower = 120.0f;
  q._endEarthQuakePower = 520.0f;
  q._cameraStartShakePower = 0.15f;
  q._cameraEndShakePower = 0.6f;
  q._fireCoolDownTime = 4.0f;
  q._sound = DisasterSounds::EarthquakeRumble();
  return go;
}

// ---------------------------------------------------------------------------------------
// Tsunami

/// The wave's crest seen from the side: a wall of water rising to a curl leaning forwards
/// (+x), extruded along z, deep blue at its foot and white foam on its lip.
std::shared_ptr<engine::Mesh> WaveCrest() {
  auto m = std::make_shared<engine::Mesh>();
  // The profile from the flat water behind, up the back, over the curl and down its face.
  const float px[] = {-9.0f, -6.0f, -3.5f, -1.5f, 0.0f, 1.4f, 2.4f, 2.6f, 1.8f, 1.2f, 1.6f, 2.2f};
  const float py[] = {0.0f, 0.8f, 2.4f, 4.6f, 6.6f, 7.8f, 7.4f, 6.4f, 5.8f, 4.0f, 1.8f, 0.0f};
  constexpr int n = 12;
  const Color deep(0.12f, 0.38f, 0.62f, 0.88f), body(0.25f, 0.6f, 0.85f, 0.82f), foam(0.92f, 0.97f, 1.0f, 0.95f);
  auto colourAt = [&](float y) {
    const float k = y / 7.8f;
    return k > 0.82f ? foam : Color::Lerp(deep, body, k);
  };
  // A fan from a centre point inside the wave, front and back faces, and the top strip.
  const float cx = 0.2f, cy = 3.2f;
  for (float z : {-4.0f, 4.0f}) {
    const auto centre = static_cast<std::uint32_t>(m->vertices.size());
    m->vertices.push_back({cx, cy, z});
    m->colors.push_back(colourAt(cy));
    for (int i = 0; i < n; ++i) {
      m->vertices.push_back({px[i], py[i], z});
      m->colors.push_back(colourAt(py[i]));
    }
    for (int i = 0; i + 1 < n; ++i)
      m->Triangles().insert(m->Triangles().end(), {centre, centre + 1 + static_cast<std::uint32_t>(i), centre + 2 + static_cast<std::uint32_t>(i)});
    m->Triangles().insert(m->Triangles().end(), {centre, centre + static_cast<std::uint32_t>(n), centre + 1});
  }
  // The surface between the two faces, each segment its own quad so it shades flat.
  for (int i = 0; i + 1 < n; ++i) {
    const auto b = static_cast<std::uint32_t>(m->vertices.size());
    for (float z : {-4.0f, 4.0f})
      for (int k : {i, i + 1}) {
        m->vertices.push_back({px[k], py[k], z});
        m->colors.push_back(colourAt(py[k]));
      }
    m->Triangles().insert(m->Triangles().end(), {b, b + 1, b + 3, b, b + 3, b + 2});
  }
  m->RecalculateBounds();
  return m;
}

/// Starts at one edge of the city and runs to the other with its crest and spray.
GameObject& TsunamiTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Tsunami");
  GameObject& crest = s.CreateObject("Crest", &go.transform());
  // The crest's foot sits a little under the street, so it rolls over the ground.
  crest.transform().SetLocalPosition({0.0f, -1.2f, 0.0f});
  auto& r = crest.AddComponent<engine::MeshRenderer>();
  r.mesh = WaveCrest();
  auto water = std::make_shared<engine::Material>("Transparent");
  water->name = "Tsunami Water";
  water->SetFloat("_EmissionAmount", 0.15f);
  r.SetSharedMaterial(water);
  auto& t = go.AddComponent<Tsunami>();
  // Spray flung forwards and up from the lip.
  ParticleSystem& spray = Stream(s, go, "Spray", 90.0f, 400);
  spray.transform().SetLocalPosition({1.8f, 6.6f, -1.0f});
  spray.shape = ParticleSystem::ShapeType::Cone;
  spray.shapeRotation = {-60.0f, 90.0f, 0.0f};
  spray.angle = 30.0f;
  spray.radius = 1.5f;
  spray.startLifetime = {0.6f, 1.3f};
  spray.startSpeed = {3.0f, 7.0f};
  spray.startSize = {0.3f, 0.8f};
  spray.startColor = {Color(0.85f, 0.94f, 1.0f, 0.85f), Color(0.65f, 0.82f, 0.95f, 0.7f)};
  spray.gravityModifier = 1.0f;
  t._splash = &spray;
  t._effectRadius = 3.0f;
  t._effectLayerMask = GroundShaken;
  t._force = 10.0f;
  t._fireCoolDownTime = 4.0f;
  t._sound = DisasterSounds::TsunamiRoar();
  return go;
}

// ---------------------------------------------------------------------------------------
// Volcano

/// Local height of the mountain's summit; its foot reaches below 0, hidden behind the ground.
constexpr float MountainTop = 9.0f;
constexpr float MountainFoot = -4.0f;

/// A faceted cone of rock with a crater: rings of jittered points from a wide foot up to
/// the crater's rim, each facet its own shade of dark basalt.
std::shared_ptr<engine::Mesh> Mountain() {
  auto m = std::make_shared<engine::Mesh>();
  constexpr int Slices = 14;
  const float ringY[] = {MountainFoot, 0.0f, 3.5f, 6.5f, MountainTop, MountainTop - 1.2f};
  const float ringR[] = {13.0f, 10.5f, 7.0f, 4.2f, 2.6f, 1.4f};
  constexpr int Rings = 6;
  auto point = [&](int ring, int slice) {
    const float a = 2.0f * engine::Pi * static_cast<float>(slice % Slices) / Slices;
    const float jitter = ring == 0 || ring == Rings - 1 ? 1.0f : 0.85f + 0.3f * CityMeshes::Hash01(static_cast<unsigned>(ring), static_cast<unsigned>(slice % Slices));
    const float r = ringR[ring] * jitter;
    return Vec3{std::cos(a) * r, ringY[ring] + (ring > 0 && ring < 4 ? 0.6f * (CityMeshes::Hash01(static_cast<unsigned>(slice % Slices), 5u + static_cast<unsigned>(ring)) - 0.5f) : 0.0f),
                std::sin(a) * r};
  };
  const Color a(0.30f, 0.24f, 0.22f), b(0.45f, 0.36f, 0.30f), ash(0.55f, 0.52f, 0.5f);
  unsigned k = 0;
  auto tri = [&](const Vec3& p, const Vec3& q, const Vec3& r) {
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    // Ash settles near the summit.
    const float high = std::clamp((p.y + q.y + r.y) / 3.0f / MountainTop, 0.0f, 1.0f);
    const Color c = Color::Lerp(Color::Lerp(a, b, CityMeshes::Hash01(++k, 11u)), ash, high * high * 0.5f);
    for (const Vec3& v : {p, q, r}) {
      m->vertices.push_back(v);
      m->colors.push_back(c);
    }
    m->Triangles().insert(m->Triangles().end(), {base, base + 1, base + 2});
  };
  for (int ring = 0; ring + 1 < Rings; ++ring)
    for (int i = 0; i < Slices; ++i) {
      tri(point(ring, i), point(ring + 1, i), point(ring + 1, i + 1));
      tri(point(ring, i), point(ring + 1, i + 1), point(ring, i + 1));
    }
  // The crater's floor.
  const Vec3 floor{0.0f, MountainTop - 1.6f, 0.0f};
  for (int i = 0; i < Slices; ++i) tri(point(Rings - 1, i), floor, point(Rings - 1, i + 1));
  m->RecalculateBounds();
  return m;
}

/// The crater's burst as a fireball leaves: fire, sparks and a puff of ash.
void CraterBurst(Scene& s, GameObject& mountain, Volcano& v) {
  GameObject& o = s.CreateObject("CraterBurst", &mountain.transform());
  o.transform().SetLocalPosition({0.0f, MountainTop - 0.5f, 0.0f});
  ParticleSystem& fire = WeaponBuild::Burst(s, o, "Fire", 26, {0.5f, 1.1f}, {6.0f, 12.0f}, {1.4f, 3.0f},
                                            Color(1.0f, 0.85f, 0.3f), Color(1.0f, 0.32f, 0.05f));
  fire.SetSharedMaterial(WeaponBuild::Additive());
  fire.shape = ParticleSystem::ShapeType::Cone;
  fire.shapeRotation = {-90.0f, 0.0f, 0.0f};
  fire.angle = 20.0f;
  fire.gravityModifier = 0.6f;
  ParticleSystem& ash = WeaponBuild::Burst(s, o, "Ash", 18, {2.0f, 4.0f}, {2.0f, 5.0f}, {2.5f, 5.0f},
                                           Color(0.25f, 0.23f, 0.22f, 0.85f), Color(0.42f, 0.4f, 0.38f, 0.75f));
  ash.shape = ParticleSystem::ShapeType::Cone;
  ash.shapeRotation = {-90.0f, 0.0f, 0.0f};
  ash.angle = 15.0f;
  ash.gravityModifier = -0.05f;
  ash.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 2.0f);
  fire.playOnAwake = false;
  ash.playOnAwake = false;
  // An empty emitter over both: playing it plays the fire and the ash together.
  auto& all = o.AddComponent<ParticleSystem>();
  all.playOnAwake = false;
  all.looping = false;
  all.maxParticles = 1;
  all.rateOverTime = 0.0f;
  v._fireballSystem = &all;
}

GameObject& VolcanoTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Volcano");
  GameObject& mountain = s.CreateObject("Mountain", &go.transform());
  mountain.transform().SetLocalPosition({0.0f, -20.0f, 0.0f});
  mountain.transform().SetLocalScale({1.0f, 1.4f, 1.0f});
  auto& r = mountain.AddComponent<engine::MeshRenderer>();
  r.mesh = Mountain();
  auto lava = std::make_shared<engine::Material>("Lava");
  lava->name = "Volcano Lava";
  lava->SetColor("_Colour", Color(1.0f, 0.4f, 0.06f));
  lava->SetFloat("_Height", MountainTop);
  lava->SetFloat("_EmissionAmount", 1.5f);
  lava->SetFloat("_Flow", 0.0f);
  r.SetSharedMaterial(lava);
  auto& v = go.AddComponent<Volcano>();
  v._volcanoMesh = &mountain;
  CraterBurst(s, mountain, v);
  // Smoke from the crater for the whole eruption.
  ParticleSystem& smoke = Stream(s, mountain, "Smoke", 14.0f, 160);
  smoke.transform().SetLocalPosition({0.0f, MountainTop, 0.0f});
  smoke.playOnAwake = true;
  smoke.shape = ParticleSystem::ShapeType::Cone;
  smoke.shapeRotation = {-90.0f, 0.0f, 0.0f};
  smoke.angle = 12.0f;
  smoke.radius = 1.2f;
  smoke.startLifetime = {3.0f, 5.0f};
  smoke.startSpeed = {2.0f, 4.0f};
  smoke.startSize = {2.0f, 3.5f};
  smoke.startColor = {Color(0.3f, 0.28f, 0.27f, 0.7f), Color(0.5f, 0.47f, 0.45f, 0.6f)};
  smoke.gravityModifier = -0.03f;
  smoke.sizeOverLifetimeEnabled = true;
  smoke.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.7f, 1.0f, 2.4f);
  v._yScale = 1.4f;
  // A dozen fireballs over three seconds: a rain of fire rather than a few stray rocks.
  v._ballsToFire = 12;
  v._fireBallTimer = 3.0f;
  v._flowTimer = 2.0f;
  v._waitToSink = 3.0f;
  v._fireCoolDownTime = 4.0f;
  v._fireBall = engine::Templates::Get("Fireball").GetComponent<Fireball>();
  v._rise = DisasterSounds::VolcanoRise();
  v._fire = DisasterSounds::VolcanoFire();
  return go;
}

}  // namespace

void DeclareDisasterWeapons() {
  WeaponRegistry::Declare({
      .weapon = {"EarthQuake", EarthQuakeTemplate},
      .sounds = {DisasterSounds::EarthquakeRumble},
      .menu = {"Disasters", 0, "EarthQuake"},
      .settingsRecord = "EarthquakeSettings",
      .demos = {{"earthquake_valley.txt", "earthquake"}},
  });

  WeaponRegistry::Declare({
      .weapon = {"Tsunami", TsunamiTemplate},
      .sounds = {DisasterSounds::TsunamiRoar},
      .menu = {"Disasters", 1, "Tsunami"},
      .demos = {{"tsunami_coast.txt", "tsunami"}},
  });

  WeaponRegistry::Declare({
      .weapon = {"Volcano", VolcanoTemplate},
      .sounds = {DisasterSounds::VolcanoRise, DisasterSounds::VolcanoFire},
      .menu = {"Disasters", 2, "Volcano"},
      .settingsRecord = "VolcanoSettings",
      .demos = {{"volcano_desert.txt", "volcano"}},
  });
}
