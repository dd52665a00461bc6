/*
 * Builds projectiles and their blast effects in code and registers a builder for each under a
 * template name. Meshes are put together from boxes or facets, AddBody gives a projectile its
 * physics, and Burst supplies the particle systems that BlastEffect and NukeEffect combine under
 * one GfxEffect. The weapon builders look up their effects, and the cluster bomb its bomblet, by
 * name while they run, so those names must be registered by then. The meshes built here share one
 * lit material.
 */
#include "content/weapons/WeaponTemplates.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponSounds.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Mesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/weapons/explosives/Bomb.h"
#include "game/weapons/explosives/Clusterbomb.h"
#include "game/weapons/explosives/Fireball.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec3;

// One instance serves each mesh that asks for it, so changing a property on it changes them all.
std::shared_ptr<engine::Material> Lit() {
  static auto m = std::make_shared<engine::Material>("Lit");
  return m;
}

std::shared_ptr<engine::Material> Additive() {
  static auto m = std::make_shared<engine::Material>("Additive");
  return m;
}

/// A faceted ball: each triangle its own colour, shaded a little at random, so it reads as rock.
std::shared_ptr<engine::Mesh> FacetedBall(float radius, int slices, int stacks, const Color& a, const Color& b) {
  auto m = std::make_shared<engine::Mesh>();
  // Stack 0 is the bottom pole and the last stack the top one. Taking i modulo slices for the hash
  // gives the closing column the same wobble as column 0, so the seam meets without a crack. With
  // a hash from 0 to 1, the radius varies between 0.91 and 1.09 of its nominal value.
  auto point = [&](int s, int i) {
    const float phi = engine::Pi * static_cast<float>(s) / static_cast<float>(stacks) - engine::Pi * 0.5f;
    const float theta = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(slices);
    const float wobble = 1.0f + 0.18f * (CityMeshes::Hash01(static_cast<unsigned>(s), static_cast<unsigned>(i % slices)) - 0.5f);
    return Vec3{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)} * (radius * wobble);
  };
  // Corners are not shared between triangles: each pushes three vertices of one colour, which
  // keeps the facets flat in colour instead of blending across edges. The meteor's 7 slices by 5
  // stacks give 70 triangles and 210 vertices.
  auto tri = [&](const Vec3& p, const Vec3& q, const Vec3& r, unsigned k) {
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    const Color c = Color::Lerp(a, b, CityMeshes::Hash01(k, 7u));
    for (const Vec3& v : {p, q, r}) {
      m->vertices.push_back(v);
      m->colors.push_back(c);
    }
    // The last two corners are swapped, which reverses the winding of p, q, r; undoing it would
    // turn the ball inside out.
    m->Triangles().insert(m->Triangles().end(), {base, base + 2, base + 1});
  };
  // Numbers the triangles from 1 as the key for their shade, so the same ball gets the same
  // colours on each build.
  unsigned k = 0;
  for (int s = 0; s < stacks; ++s)
    for (int i = 0; i < slices; ++i) {
      tri(point(s, i), point(s + 1, i), point(s + 1, i + 1), ++k);
      tri(point(s, i), point(s + 1, i + 1), point(s, i + 1), ++k);
    }
  return CityMeshes::Finish(m);
}

/// A bomb casing along y: body, nose and tail fins.
std::shared_ptr<engine::Mesh> Casing(float length, float width, const Color& body, const Color& band, const Color& fins) {
  // The nose is at -y and the fins at +y. Along the length the body covers -0.35 to 0.35, the nose
  // -0.5 to -0.34, overlapping it slightly, and the fins start where the body ends. At length 1.4
  // the nose tip is therefore at -0.7.
  auto m = std::make_shared<engine::Mesh>();
  CityMeshes::AddBox(*m, Vec3{0.0f}, {width, length * 0.7f, width}, body, body);
  CityMeshes::AddBox(*m, {0.0f, -length * 0.42f, 0.0f}, {width * 0.7f, length * 0.16f, width * 0.7f}, body, body);
  // Four percent wider than the body, so the band's faces stand clear of the body's and don't
  // flicker against them.
  CityMeshes::AddBox(*m, {0.0f, length * 0.1f, 0.0f}, {width * 1.04f, length * 0.08f, width * 1.04f}, band, band);
  CityMeshes::AddBox(*m, {0.0f, length * 0.42f, 0.0f}, {width * 1.7f, length * 0.14f, width * 0.12f}, fins, fins);
  CityMeshes::AddBox(*m, {0.0f, length * 0.42f, 0.0f}, {width * 0.12f, length * 0.14f, width * 1.7f}, fins, fins);
  return CityMeshes::Finish(m);
}

void AddMesh(GameObject& go, std::shared_ptr<engine::Mesh> mesh) {
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(Lit());
}

/// Projectiles fly on the layer cars ignore, not the default one: a neighbour's blast
/// pushes them instead of disintegrating them, so pooled bomblets are never destroyed.
constexpr int ProjectileLayer = 6;

// Continuous detection matters for the fast bombs: at 80 units a second one covers 1.6 units in a
// fiftieth of a second, four times its 0.4 radius, and could otherwise pass through a thin wall
// between steps.
void AddBody(GameObject& go, float radius, float mass) {
  go.SetLayer(ProjectileLayer);
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(mass);
  body.SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
  go.AddComponent<engine::SphereCollider>().SetRadius(radius);
}

// Adds a child object whose particles all come from one burst at time zero, with the steady rate
// set to 0. It returns the system so that the caller can override these defaults, as the smoke and
// dirt of BlastEffect do.
ParticleSystem& Burst(Scene& store, GameObject& parent, const std::string& name, int count, ParticleSystem::FloatRange life,
                      ParticleSystem::FloatRange speed, ParticleSystem::FloatRange size, const Color& c0, const Color& c1) {
  GameObject& go = store.CreateObject(name, &parent.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.looping = false;
  ps.duration = 1.0f;
  ps.rateOverTime = 0.0f;
  ps.bursts.push_back({0.0f, count, 1, 0.01f, 1.0f});
  ps.shape = ParticleSystem::ShapeType::Sphere;
  ps.radius = 0.5f;
  ps.startLifetime = life;
  ps.startSpeed = speed;
  ps.startSize = size;
  ps.startColor = {c0, c1};
  // In world space the particles stay where they were thrown even if the parent moves.
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 1.4f);
  ps.colorOverLifetimeEnabled = true;
  // The colour keys stay white, leaving the start colour untinted, while alpha runs from 1 to 0 so
  // that particles fade out instead of popping.
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  return ps;
}

/// A blast effect of a given size: a flash of fire, a cloud of smoke and flying dirt.
GameObject& BlastEffect(Scene& store, const std::string& name, float scale, float life) {
  GameObject& go = store.CreateObject(name);
  // Scale multiplies count, speed and size but not lifetime. Counts are cut to whole numbers: at
  // 0.5 the blast has 15 fire, 12 smoke and 13 dirt particles, and at 1.6 the dirt's 41.6 becomes
  // 41.
  ParticleSystem& fire = Burst(store, go, "Fire", static_cast<int>(30 * scale), {0.35f, 0.8f}, {3.0f * scale, 7.0f * scale},
                               {1.5f * scale, 3.0f * scale}, Color(1.0f, 0.85f, 0.35f), Color(1.0f, 0.35f, 0.08f));
  fire.SetSharedMaterial(Additive());
  ParticleSystem& smoke = Burst(store, go, "Smoke", static_cast<int>(24 * scale), {1.5f, 3.5f},
                                {1.0f * scale, 3.0f * scale}, {2.0f * scale, 4.0f * scale},
                                Color(0.3f, 0.28f, 0.27f, 0.85f), Color(0.5f, 0.47f, 0.44f, 0.75f));
  // Negative gravity makes the smoke drift upwards.
  smoke.gravityModifier = -0.08f;
  smoke.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 2.0f);
  ParticleSystem& dirt = Burst(store, go, "Dirt", static_cast<int>(26 * scale), {1.0f, 2.0f}, {6.0f * scale, 12.0f * scale},
                               {0.25f * scale, 0.6f * scale}, Color(0.42f, 0.31f, 0.22f), Color(0.25f, 0.2f, 0.16f));
  // Strong gravity brings the dirt back down, and it keeps its size because clods don't swell like
  // smoke. The cone replaces Burst's sphere and is turned 90 degrees about x to throw upwards.
  dirt.gravityModifier = 2.5f;
  dirt.sizeOverLifetimeEnabled = false;
  dirt.shapeRotation = {-90.0f, 0.0f, 0.0f};
  dirt.shape = ParticleSystem::ShapeType::Cone;
  dirt.angle = 50.0f;
  auto& fx = go.AddComponent<GfxEffect>();
  // Counts for the whole object, so it also ends child systems that still have particles alive.
  fx._timeBeforeRecycle = life;
  return go;
}

/// The nuke's cloud: a blinding flash, a fireball, a rising stem and a spreading cap.
GameObject& NukeEffect(Scene& store) {
  // Starts from an ordinary blast at triple scale and hangs the flash, stem and cap under the same
  // object, so the one GfxEffect recycles them together. The 12 seconds leave room for the slowest
  // part: the cap waits 1.2, emits for 2 and its last particles live up to 5.5, which makes 8.7.
  GameObject& go = BlastEffect(store, "NukeBlast", 3.0f, 12.0f);
  // Six huge, almost motionless particles that last half a second at most.
  ParticleSystem& flash = Burst(store, go, "Flash", 6, {0.3f, 0.5f}, {0.0f, 0.5f}, {40.0f, 60.0f},
                                Color(1.0f, 1.0f, 0.9f), Color(1.0f, 0.95f, 0.7f));
  flash.SetSharedMaterial(Additive());
  GameObject& stem = store.CreateObject("Stem", &go.transform());
  auto& column = stem.AddComponent<ParticleSystem>();
  column.looping = false;
  column.duration = 2.5f;
  // A steady stream instead of a burst: 40 a second over 2.5 seconds gives about 100 particles,
  // and the narrow 6 degree cone keeps them in a column.
  column.rateOverTime = 40.0f;
  column.shape = ParticleSystem::ShapeType::Cone;
  column.shapeRotation = {-90.0f, 0.0f, 0.0f};
  column.angle = 6.0f;
  column.radius = 2.0f;
  column.startLifetime = {3.0f, 4.5f};
  column.startSpeed = {6.0f, 9.0f};
  column.startSize = {4.0f, 6.0f};
  column.startColor = {Color(0.55f, 0.42f, 0.35f, 0.9f), Color(0.85f, 0.5f, 0.25f, 0.9f)};
  column.simulationSpace = ParticleSystem::SimulationSpace::World;
  column.sizeOverLifetimeEnabled = true;
  column.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.8f, 1.0f, 2.4f);
  column.colorOverLifetimeEnabled = true;
  // Besides fading, the smoke darkens to 60 percent grey as the fire in it cools.
  column.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color(0.6f, 0.6f, 0.6f), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  GameObject& capObject = store.CreateObject("Cap", &go.transform());
  capObject.transform().SetLocalPosition({0.0f, 22.0f, 0.0f});
  auto& cap = capObject.AddComponent<ParticleSystem>();
  cap.looping = false;
  cap.duration = 2.0f;
  // The delay gives the stem a head start. At up to 9 units a second its first particles have
  // climbed some 10.8 units before the cap, centred 22 units up, begins to form.
  cap.startDelay = 1.2f;
  cap.rateOverTime = 45.0f;
  cap.shape = ParticleSystem::ShapeType::Sphere;
  cap.radius = 5.0f;
  cap.startLifetime = {3.5f, 5.5f};
  cap.startSpeed = {1.0f, 4.0f};
  cap.startSize = {6.0f, 9.0f};
  cap.startColor = {Color(0.9f, 0.55f, 0.3f, 0.9f), Color(0.55f, 0.45f, 0.4f, 0.9f)};
  cap.simulationSpace = ParticleSystem::SimulationSpace::World;
  cap.sizeOverLifetimeEnabled = true;
  cap.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.7f, 1.0f, 1.8f);
  cap.colorOverLifetimeEnabled = true;
  cap.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color(0.5f, 0.5f, 0.5f), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  return go;
}

/// A thin line of smoke behind a falling bomb.
void SmokeTrail(Scene& store, GameObject& bomb, float size) {
  // World space is what makes this a trail: puffs stay behind while the emitter moves on with its
  // parent. Size affects the puffs and not the rate, so at 80 units a second and 30 puffs a second
  // they are about 2.7 units apart.
  GameObject& go = store.CreateObject("SmokeTrail", &bomb.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.duration = 5.0f;
  ps.rateOverTime = 30.0f;
  ps.shape = ParticleSystem::ShapeType::Sphere;
  ps.radius = 0.1f;
  ps.startLifetime = {0.6f, 1.0f};
  ps.startSpeed = {0.1f, 0.4f};
  ps.startSize = {0.4f * size, 0.8f * size};
  ps.startColor = {Color(0.85f, 0.85f, 0.85f, 0.6f), Color(0.7f, 0.7f, 0.7f, 0.5f)};
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 1.6f);
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
}

// Gives the component on the template itself, not on a copy; weapons keep it as the pattern for
// the effect they set off.
GfxEffect* Effect(const std::string& name) { return engine::Templates::Get(name).GetComponent<GfxEffect>(); }

// The collision radius is chosen apart from the mesh: the bomb's casing is 1.4 long, but its
// sphere has a radius of 0.4.
struct BombLook {
  std::shared_ptr<engine::Mesh> mesh;
  float radius;
};

// The shared start of the templates driven by Bomb, with a mass of 1. The builders fill in the
// remaining fields afterwards, and Meteor also replaces the mass.
Bomb& BombObject(Scene& store, const std::string& name, const BombLook& look) {
  GameObject& go = store.CreateObject(name);
  AddMesh(go, look.mesh);
  AddBody(go, look.radius, 1.0f);
  return go.AddComponent<Bomb>();
}

}  // namespace

namespace WeaponTemplates {

void Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using engine::Templates;

  // The effects are registered ahead of the weapons whose builders fetch them through Effect; keep
  // that order when adding one.
  Templates::Register("BombBlast", [](Scene& s) -> GameObject& { return BlastEffect(s, "BombBlast", 1.0f, 4.0f); });
  Templates::Register("BombletBlast", [](Scene& s) -> GameObject& { return BlastEffect(s, "BombletBlast", 0.5f, 3.0f); });
  Templates::Register("MeteorBlast", [](Scene& s) -> GameObject& { return BlastEffect(s, "MeteorBlast", 1.6f, 5.0f); });
  Templates::Register("NukeBlast", [](Scene& s) -> GameObject& { return NukeEffect(s); });
  Templates::Register("BlastDebris", [](Scene& s) -> GameObject& {
    GameObject& go = s.CreateObject("BlastDebris");
    Burst(s, go, "Dust", 10, {0.6f, 1.2f}, {1.0f, 3.0f}, {0.6f, 1.2f}, Color(0.7f, 0.66f, 0.6f, 0.8f),
          Color(0.5f, 0.48f, 0.45f, 0.7f));
    // Outlasts the dust, whose particles live 1.2 seconds at most.
    go.AddComponent<GfxEffect>()._timeBeforeRecycle = 1.5f;
    return go;
  });

  Templates::Register("Bomb", [](Scene& s) -> GameObject& {
    Bomb& b = BombObject(s, "Bomb", {Casing(1.4f, 0.5f, Color::FromHex(0x3F4A3C), Color::FromHex(0xD9B23C),
                                            Color::FromHex(0x2C332A)), 0.4f});
    SmokeTrail(s, b.gameObject(), 1.0f);
    // The square root of 4 / 9.81 is about 0.64, so the 575 set below corresponds to about 900
    // under the stronger gravity.
    b._projectileSpeed = 80.0f;
    // Blast forces throw pieces as high and as far at the city's -4 gravity as they did
    // when they were tuned under -9.81: the push scales with the square root of gravity.
    b._explosionForce = 575.0f;
    b._blastRadius = 6.0f;
    b._shakeAmount = 0.35f;
    b._fireCoolDownTime = 1.0f;
    b._disintegrateRadius = 1.5f;
    b._blastPsTemplate = Effect("BombBlast");
    b._debrisPsTemplate = Effect("BlastDebris");
    b._explosion = WeaponSounds::BombExplosion();
    return b.gameObject();
  });

  Templates::Register("Nuke", [](Scene& s) -> GameObject& {
    Bomb& b = BombObject(s, "Nuke", {Casing(2.4f, 0.9f, Color::FromHex(0x8E969C), Color::FromHex(0xF2C14E),
                                            Color::FromHex(0x5B6770)), 0.6f});
    SmokeTrail(s, b.gameObject(), 1.6f);
    b._projectileSpeed = 60.0f;
    b._explosionForce = 1900.0f;
    b._blastRadius = 18.0f;
    b._changeSky = true;
    b._shakeAmount = 1.5f;
    b._fireCoolDownTime = 4.0f;
    // Reaches over most of the blast radius, 14 of 18, where the plain bomb has 1.5 of 6.
    b._disintegrateRadius = 14.0f;
    b._lightIntensity = 3.0f;
    b._blastPsTemplate = Effect("NukeBlast");
    b._debrisPsTemplate = Effect("BlastDebris");
    b._explosion = WeaponSounds::NukeExplosion();
    return b.gameObject();
  });

  Templates::Register("Meteor", [](Scene& s) -> GameObject& {
    Bomb& b = BombObject(s, "Meteor", {FacetedBall(1.1f, 7, 5, Color::FromHex(0x5A4A40), Color::FromHex(0x3A302B)), 1.0f});
    // Replaces the mass of 1 from BombObject, so it has to come after that call has added the
    // body.
    b.gameObject().GetComponent<engine::Rigidbody>()->SetMass(4.0f);
    GameObject& trail = s.CreateObject("Trail", &b.transform());
    auto& tr = trail.AddComponent<engine::TrailRenderer>();
    tr.time = 1.2f;
    tr.startWidth = 1.8f;
    tr.endWidth = 0.1f;
    tr.startColor = Color(1.0f, 0.7f, 0.25f, 0.95f);
    // Zero alpha at the tail lets the streak dissolve instead of ending in a hard edge.
    tr.endColor = Color(0.6f, 0.2f, 0.05f, 0.0f);
    SmokeTrail(s, b.gameObject(), 2.0f);
    // Points at the child made above, which belongs to this same meteor.
    b._trail = &trail;
    b._meteor = true;
    b._projectileSpeed = 40.0f;
    b._explosionForce = 1000.0f;
    b._blastRadius = 8.0f;
    b._shakeAmount = 0.6f;
    b._fireCoolDownTime = 1.5f;
    b._disintegrateRadius = 2.0f;
    b._blastPsTemplate = Effect("MeteorBlast");
    b._debrisPsTemplate = Effect("BlastDebris");
    b._explosion = WeaponSounds::MeteorImpact();
    return b.gameObject();
  });

  Templates::Register("Bomblet", [](Scene& s) -> GameObject& {
    Bomb& b = BombObject(s, "Bomblet", {Casing(0.6f, 0.3f, Color::FromHex(0x6B5B3A), Color::FromHex(0xE8743B),
                                               Color::FromHex(0x3C3424)), 0.25f});
    // No launch speed of its own. The cooldown, disintegrate radius and debris template are not
    // set here either and keep Bomb's defaults.
    b._projectileSpeed = 0.0f;
    b._explosionForce = 190.0f;
    b._blastRadius = 4.0f;
    b._shakeAmount = 0.08f;
    b._blastPsTemplate = Effect("BombletBlast");
    b._explosion = WeaponSounds::BombletPop();
    return b.gameObject();
  });

  Templates::Register("ClusterBomb", [](Scene& s) -> GameObject& {
    // Built by hand because BombObject would add a Bomb, while this one is driven by Clusterbomb.
    GameObject& go = s.CreateObject("ClusterBomb");
    AddMesh(go, Casing(2.0f, 0.8f, Color::FromHex(0x4A5560), Color::FromHex(0xE8743B), Color::FromHex(0x2F3A40)));
    AddBody(go, 0.5f, 2.0f);
    SmokeTrail(s, go, 1.2f);
    auto& c = go.AddComponent<Clusterbomb>();
    // Needs "Bomblet" registered by the time this builder runs. At 40 particles to a bomblet's
    // blast, the 12 spawned below come to 480 if they all go off together, so raise the count with
    // care.
    c._bombObject = engine::Templates::Get("Bomblet").GetComponent<Bomb>();
    c._bombsToSpawn = 12;
    c._fireCoolDownTime = 4.0f;
    return go;
  });

  Templates::Register("Fireball", [](Scene& s) -> GameObject& {
    GameObject& go = s.CreateObject("Fireball");
    auto& r = go.AddComponent<engine::MeshRenderer>();
    // The wobble can push facets to about 0.545, slightly outside the 0.5 collider added below.
    r.mesh = FacetedBall(0.5f, 6, 4, Color(1.0f, 0.6f, 0.15f), Color(1.0f, 0.3f, 0.05f));
    r.SetSharedMaterial(Lit());
    AddBody(go, 0.5f, 1.0f);
    go.AddComponent<Fireball>()._aliveTime = 8.0f;
    return go;
  });
}

}  // namespace WeaponTemplates
