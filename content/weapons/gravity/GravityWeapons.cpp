#include "content/weapons/gravity/GravityWeapons.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponBuild.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/gravity/GravitySounds.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Mesh.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/weapons/gravity/BlackHole.h"
#include "game/weapons/gravity/GravityBeam.h"
#include "game/weapons/gravity/GravityWeapon.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec3;
using namespace WeaponBuild;

/// What the hole acts on: loose things, projectiles, pieces, blocks, saucers, cars, balloons.
/// Not the ground, SAM sites or the parts of blocks, which it would swallow whole.
constexpr int HoleTargets = Layers::Mask(Layers::Default, Layers::CarIgnored, Layers::BuildingPiece, Layers::BuildingBlock,
                                         Layers::Aircraft, Layers::Car, Layers::Balloon);
/// What the beam grabs: anything loose with a body; never an intact block.
constexpr int BeamTargets = Layers::Mask(Layers::Default, Layers::CarIgnored, Layers::BuildingPiece, Layers::Aircraft,
                                         Layers::Car, Layers::Balloon);

std::shared_ptr<engine::Material> Unlit() {
  static auto m = std::make_shared<engine::Material>("Unlit");
  return m;
}

/// A flat disc facing the camera: black at the centre, a rim of `rim` colour; both faces.
std::shared_ptr<engine::Mesh> Disc(float radius, int sides, const Color& centre, const Color& rim) {
  auto m = std::make_shared<engine::Mesh>();
  m->vertices.push_back(Vec3{0.0f});
  m->colors.push_back(centre);
  for (int i = 0; i < sides; ++i) {
    const float a = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(sides);
    m->vertices.push_back({std::cos(a) * radius, std::sin(a) * radius, 0.0f});
    m->colors.push_back(i % 2 ? rim : Color::Lerp(rim, centre, 0.35f));
  }
  for (int i = 0; i < sides; ++i) {
    const auto a = static_cast<std::uint32_t>(1 + i), b = static_cast<std::uint32_t>(1 + (i + 1) % sides);
    m->Triangles().insert(m->Triangles().end(), {0u, a, b, 0u, b, a});
  }
  return CityMeshes::Finish(m);
}

ParticleSystem& Swirl(Scene& s, GameObject& parent, const std::string& name, float rate, ParticleSystem::FloatRange life,
                      ParticleSystem::FloatRange speed, ParticleSystem::FloatRange size, const Color& c0, const Color& c1) {
  GameObject& go = s.CreateObject(name, &parent.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.looping = true;
  ps.duration = 5.0f;
  ps.rateOverTime = rate;
  ps.startLifetime = life;
  ps.startSpeed = speed;
  ps.startSize = size;
  ps.startColor = {c0, c1};
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                                          {{0.0f, 0.0f}, {1.0f, 0.2f}, {0.0f, 1.0f}});
  ps.SetSharedMaterial(Additive());
  return ps;
}

/// What the hole swallows: a violet flash sucked into a point.
GameObject& SwallowEffect(Scene& s) {
  GameObject& go = s.CreateObject("BlackHoleSwallow");
  ParticleSystem& sparks = Burst(s, go, "Sparks", 10, {0.25f, 0.5f}, {-3.0f, -1.5f}, {0.2f, 0.45f},
                                 Color(0.85f, 0.55f, 1.0f), Color(1.0f, 0.7f, 0.4f));
  sparks.SetSharedMaterial(Additive());
  sparks.radius = 1.2f;
  go.AddComponent<GfxEffect>()._timeBeforeRecycle = 0.8f;
  return go;
}

/// A dark disc that grows with the pull, an accretion ring whirling round it and streams of
/// light falling in from all sides.
GameObject& BlackHoleTemplate(Scene& s) {
  GameObject& go = s.CreateObject("BlackHole");
  GameObject& core = s.CreateObject("Core", &go.transform());
  core.transform().SetLocalPosition({0.0f, 0.0f, -5.0f});  // in front of the street, so the rubble does not hide it
  auto& disc = core.AddComponent<engine::MeshRenderer>();
  disc.mesh = Disc(1.6f, 24, Color(0.0f, 0.0f, 0.0f), Color(0.16f, 0.04f, 0.22f));
  disc.SetSharedMaterial(Unlit());

  // The ring whirls in the view plane: its system's up axis is turned onto +z, and its disc
  // of emission back into the view plane, a little behind the dark disc.
  ParticleSystem& ring = Swirl(s, core, "Accretion", 160.0f, {0.8f, 1.3f}, {0.0f, 0.3f}, {0.7f, 1.4f},
                               Color(1.0f, 0.65f, 0.3f, 1.0f), Color(0.8f, 0.4f, 1.0f, 1.0f));
  ring.transform().SetLocalPosition({0.0f, 0.0f, 0.1f});
  ring.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  ring.shape = ParticleSystem::ShapeType::Cone;
  ring.shapeRotation = {-90.0f, 0.0f, 0.0f};
  ring.radius = 3.0f;
  ring.angle = 0.0f;
  ring.orbitalSpeed = 240.0f;
  ring.maxParticles = 220;

  ParticleSystem& inflow = Swirl(s, go, "Inflow", 70.0f, {0.9f, 1.1f}, {-9.0f, -7.0f}, {0.15f, 0.3f},
                                 Color(0.9f, 0.8f, 1.0f, 0.9f), Color(0.6f, 0.4f, 1.0f, 0.8f));
  inflow.shape = ParticleSystem::ShapeType::Sphere;
  inflow.radius = 8.0f;
  inflow.maxParticles = 120;

  auto& hole = go.AddComponent<BlackHole>();
  hole._core = &core.transform();
  hole._particleSystem = &ring;
  hole._effectLayerMask = HoleTargets;
  // Template strengths (the default record): a 10-unit pull that beats gravity several times
  // over at its peak, swallowing what reaches the inner 1.5 units.
  hole._effectRadius = 10.0f;
  hole._force = 60.0f;
  hole._destroyDistance = 1.5f;
  hole._length = 6.0f;
  hole._sound = GravitySounds::BlackHoleOpen();
  hole._destroyEffect = Effect("BlackHoleSwallow");
  hole._fireCoolDownTime = 4.0f;
  return go;
}

GameObject& GravityWeaponTemplate(Scene& s) {
  GameObject& go = s.CreateObject("GravityBeam");
  // Short: each press takes a fresh weapon, and the next press must not wait long.
  go.AddComponent<GravityWeapon>()._fireCoolDownTime = 0.3f;
  return go;
}

/// The beam: a violet vortex of light drawn in towards the pointer.
GameObject& GravityBeamEmitterTemplate(Scene& s) {
  GameObject& go = s.CreateObject("GravityBeamEmitter");
  ParticleSystem& vortex = Swirl(s, go, "Vortex", 110.0f, {0.35f, 0.5f}, {-5.0f, -3.5f}, {0.25f, 0.55f},
                                 Color(0.8f, 0.45f, 1.0f, 0.9f), Color(0.45f, 0.8f, 1.0f, 0.9f));
  vortex.shape = ParticleSystem::ShapeType::Sphere;
  vortex.radius = 2.2f;
  vortex.orbitalSpeed = 0.0f;
  vortex.playOnAwake = false;
  vortex.maxParticles = 120;
  ParticleSystem& glow = Swirl(s, vortex.gameObject(), "Glow", 14.0f, {0.4f, 0.6f}, {0.0f, 0.2f}, {2.5f, 3.5f},
                               Color(0.55f, 0.25f, 0.8f, 0.35f), Color(0.35f, 0.2f, 0.7f, 0.3f));
  glow.shape = ParticleSystem::ShapeType::Sphere;
  glow.radius = 0.3f;
  glow.playOnAwake = false;
  auto& beam = go.AddComponent<GravityBeam>();
  beam._gravityBeam = &vortex;
  beam._selectableLayers = BeamTargets;
  beam._explosion = GravitySounds::GravityHum();
  // A faint violet glow on the sky while held, never more than a little.
  beam._lightIntensity = 0.02f;
  beam._maxIntensity = 0.25f;
  return go;
}

}  // namespace

void DeclareGravityWeapons() {
  WeaponRegistry::Declare({
      .weapon = {"BlackHole", BlackHoleTemplate},
      .parts = {{"BlackHoleSwallow", SwallowEffect}},
      .sounds = {GravitySounds::BlackHoleOpen},
      .menu = {"Gravity", 0, "BlackHole"},
      .settingsRecord = "BlackHoleSettings",
      .demos = {{"black_hole.txt", "black_hole"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"GravityBeam", GravityWeaponTemplate},
      .parts = {{"GravityBeamEmitter", GravityBeamEmitterTemplate}},
      .sounds = {GravitySounds::GravityHum},
      .menu = {"Gravity", 1, "GravityBeam"},
      .demos = {{"gravity_beam.txt", "gravity_beam"}},
  });
}

void AddGravityBeamToPlayScene(engine::Scene& scene) {
  scene.Instantiate(engine::Templates::Get("GravityBeamEmitter"));
}
