/*
 * Builds the C4 charge, the firework and the antimatter device, together with the particle effects
 * they set off. Small helpers make shared materials, faceted meshes and one-shot bursts, and the
 * builders combine them into template objects for the weapon registry. A weapon finds its effect
 * by template name and keeps a pointer to it, so the effect has to be registered before the
 * weapon's builder runs. Effects carry a recycle time, which has to outlast their longest-lived
 * particles.
 */
#include "content/weapons/explosives/PlacedExplosives.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/explosives/PlacedExplosiveSounds.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Mesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/weapons/explosives/AntimatterExplosion.h"
#include "game/weapons/explosives/C4.h"
#include "game/weapons/explosives/Firework.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec3;

// Makes a new material on each call. The three functions below keep one each in a static local, so
// objects using the same shader share it, and a change to that material shows on all of them.
std::shared_ptr<engine::Material> Shared(const char* shader) {
  return std::make_shared<engine::Material>(shader);
}
std::shared_ptr<engine::Material> Lit() {
  static auto m = Shared("Lit");
  return m;
}
std::shared_ptr<engine::Material> Additive() {
  static auto m = Shared("Additive");
  return m;
}
std::shared_ptr<engine::Material> Unlit() {
  static auto m = Shared("Unlit");
  return m;
}

// Leaving out the material gives the shared lit one, since the default argument is evaluated at
// each call.
void AddMesh(GameObject& go, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material = Lit()) {
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(std::move(material));
}

/// A ball of flat facets, each shaded a little apart so the shape reads.
std::shared_ptr<engine::Mesh> Ball(float radius, int slices, int stacks, const Color& a, const Color& b) {
  auto m = std::make_shared<engine::Mesh>();
  // Stacks run from the bottom pole to the top and slices run around the y axis. Slice number
  // `slices` comes back to slice 0, so the last column closes the ball without special handling.
  auto point = [&](int s, int i) {
    const float phi = engine::Pi * static_cast<float>(s) / static_cast<float>(stacks) - engine::Pi * 0.5f;
    const float theta = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(slices);
    return Vec3{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)} * radius;
  };
  unsigned k = 0;
  // Each triangle gets three vertices of its own. Sharing them between neighbours would blend the
  // colours and lose the flat facets.
  auto tri = [&](const Vec3& p, const Vec3& q, const Vec3& r) {
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    // The running facet number feeds the hash that picks a shade between the two colours.
    const Color c = Color::Lerp(a, b, CityMeshes::Hash01(++k, 3u));
    for (const Vec3& v : {p, q, r}) {
      m->vertices.push_back(v);
      m->colors.push_back(c);
    }
    // The last two indices are swapped, which reverses the order in which the points were passed.
    // Changing this order or the calls below on their own would turn the facets to face the other
    // way.
    m->Triangles().insert(m->Triangles().end(), {base, base + 2, base + 1});
  };
  for (int s = 0; s < stacks; ++s)
    for (int i = 0; i < slices; ++i) {
      // Two triangles fill each cell. In the rows at the poles one of them collapses to no area,
      // because two of its corners meet at the pole. A ball of 10 slices and 7 stacks makes 140
      // triangles and 420 vertices.
      tri(point(s, i), point(s + 1, i), point(s + 1, i + 1));
      tri(point(s, i), point(s + 1, i + 1), point(s, i + 1));
    }
  return CityMeshes::Finish(m);
}

// The common base for the particle systems here, on a child object of the parent. Particles live
// in world space and fade to clear over their life; callers override either where it does not
// suit. The white colour keys leave the start colour's tint alone.
ParticleSystem& Particles(Scene& store, GameObject& parent, const std::string& name) {
  GameObject& go = store.CreateObject(name, &parent.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  return ps;
}

/// A one-shot burst of `count` particles flying out of a small sphere.
ParticleSystem& Burst(Scene& store, GameObject& parent, const std::string& name, int count, ParticleSystem::FloatRange life,
                      ParticleSystem::FloatRange speed, ParticleSystem::FloatRange size, const Color& c0, const Color& c1) {
  ParticleSystem& ps = Particles(store, parent, name);
  ps.looping = false;
  ps.duration = 1.0f;
  // With no steady rate and no looping, the particles come from the single burst below.
  ps.rateOverTime = 0.0f;
  ps.bursts.push_back({0.0f, count, 1, 0.01f, 1.0f});
  // These shape settings are defaults for the caller to change afterwards, as the antimatter
  // shockwave does. The material is not set here either, so glowing bursts add their own.
  ps.shape = ParticleSystem::ShapeType::Sphere;
  ps.radius = 0.3f;
  ps.startLifetime = life;
  ps.startSpeed = speed;
  ps.startSize = size;
  ps.startColor = {c0, c1};
  return ps;
}

// Puts the recycling component on the root of an effect. Choose a life longer than the slowest
// particle's: the C4 smoke lasts up to 2.6 s and its effect 3.5 s. A shorter one would cut the
// particles off.
GfxEffect& Effect(GameObject& go, float life) {
  auto& fx = go.AddComponent<GfxEffect>();
  fx._timeBeforeRecycle = life;
  return fx;
}

// Returns a pointer to the component on the shared template, not a new effect. Effect above adds
// that component while a template is being built.
GfxEffect* EffectTemplate(const std::string& name) { return engine::Templates::Get(name).GetComponent<GfxEffect>(); }

/// A charge: a taped brick of explosive with a detonator box and a red light.
std::shared_ptr<engine::Mesh> ChargeMesh() {
  auto m = std::make_shared<engine::Mesh>();
  const Color putty = Color::FromHex(0xD8C9A3), tape = Color::FromHex(0x2E2E2E), box = Color::FromHex(0x3C4A57);
  // The boxes are given by centre and full size. The tape is 0.02 taller and deeper than the
  // brick, so it stands 0.01 proud and does not share a surface with it.
  CityMeshes::AddBox(*m, Vec3{0.0f}, {0.42f, 0.28f, 0.14f}, putty, putty);
  CityMeshes::AddBox(*m, {-0.11f, 0.0f, 0.0f}, {0.05f, 0.3f, 0.16f}, tape, tape);
  CityMeshes::AddBox(*m, {0.11f, 0.0f, 0.0f}, {0.05f, 0.3f, 0.16f}, tape, tape);
  CityMeshes::AddBox(*m, {0.0f, 0.0f, -0.09f}, {0.16f, 0.12f, 0.06f}, box, box);
  // The light's front face lies at z = -0.135. C4Template places its blinking particle just in
  // front of that, so moving this box means moving the particle too.
  CityMeshes::AddBox(*m, {0.04f, 0.03f, -0.125f}, {0.04f, 0.04f, 0.02f}, Color::FromHex(0xFF2A2A), Color::FromHex(0xFF2A2A));
  return CityMeshes::Finish(m);
}

/// A rocket standing on its stick: striped body, red cone, fins.
std::shared_ptr<engine::Mesh> RocketMesh() {
  auto m = std::make_shared<engine::Mesh>();
  const Color body = Color::FromHex(0x2F6FD6), stripe = Color::FromHex(0xF2C14E), nose = Color::FromHex(0xE63946);
  CityMeshes::AddBox(*m, {0.0f, 0.0f, 0.0f}, {0.22f, 0.7f, 0.22f}, body, body);
  // The stripes are slightly wider than the body, 0.235 against 0.22, so their faces do not
  // coincide with it and flicker.
  CityMeshes::AddBox(*m, {0.0f, 0.12f, 0.0f}, {0.235f, 0.1f, 0.235f}, stripe, stripe);
  CityMeshes::AddBox(*m, {0.0f, -0.15f, 0.0f}, {0.235f, 0.1f, 0.235f}, stripe, stripe);
  // The cone starts at 0.35, the top of a body 0.7 tall centred on the origin.
  CityMeshes::AddPyramid(*m, {0.0f, 0.35f, 0.0f}, 0.26f, 0.3f, nose);
  // A single thin plate passes through the body and shows as a fin on either side.
  CityMeshes::AddBox(*m, {0.0f, -0.32f, 0.0f}, {0.45f, 0.14f, 0.04f}, nose, nose);
  CityMeshes::AddBox(*m, {0.0f, -0.75f, 0.0f}, {0.04f, 0.8f, 0.04f}, Color::FromHex(0x9C7A4B), Color::FromHex(0x9C7A4B));
  return CityMeshes::Finish(m);
}

}  // namespace

namespace PlacedExplosives {

GameObject& C4Blast(Scene& store) {
  GameObject& go = store.CreateObject("C4Blast");
  // Built for a radius of 100: a charge of radius R shows it at R / 100 of this scale.
  go.transform().SetLocalScale(Vec3{25.0f});
  ParticleSystem& flash = Burst(store, go, "Flash", 3, {0.12f, 0.18f}, {0.0f, 0.2f}, {5.0f, 6.5f},
                                Color(1.0f, 0.95f, 0.75f), Color(1.0f, 0.8f, 0.4f));
  flash.SetSharedMaterial(Additive());
  ParticleSystem& fire = Burst(store, go, "Fire", 26, {0.3f, 0.6f}, {3.0f, 8.0f}, {1.0f, 2.2f}, Color(1.0f, 0.8f, 0.3f),
                               Color(1.0f, 0.4f, 0.1f));
  fire.SetSharedMaterial(Additive());
  fire.sizeOverLifetimeEnabled = true;
  fire.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 1.5f);
  ParticleSystem& smoke = Burst(store, go, "Smoke", 18, {1.2f, 2.6f}, {0.8f, 2.4f}, {1.6f, 3.0f},
                                Color(0.25f, 0.24f, 0.24f, 0.85f), Color(0.45f, 0.43f, 0.41f, 0.7f));
  // Negative gravity makes the smoke rise while it swells from half to twice its size.
  smoke.gravityModifier = -0.1f;
  smoke.sizeOverLifetimeEnabled = true;
  smoke.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 2.0f);
  ParticleSystem& chips = Burst(store, go, "Chips", 24, {0.8f, 1.6f}, {7.0f, 13.0f}, {0.12f, 0.3f},
                                Color(0.55f, 0.5f, 0.45f), Color(0.3f, 0.28f, 0.25f));
  // Double gravity brings the chips down quickly, in contrast to the drifting smoke.
  chips.gravityModifier = 2.0f;
  chips.particleShape = engine::ParticleShape::Square;
  Effect(go, 3.5f);
  return go;
}

GameObject& C4Template(Scene& store) {
  GameObject& go = store.CreateObject("C4");
  // The layer projectiles use: other blasts push a charge but never disintegrate it.
  go.SetLayer(Layers::CarIgnored);
  // Twice life size, so a charge reads on a storey in the whole-city view.
  go.transform().SetLocalScale(Vec3{2.2f});
  AddMesh(go, ChargeMesh());
  go.AddComponent<engine::SphereCollider>().SetRadius(0.15f);
  auto& body = go.AddComponent<engine::Rigidbody>();
  // Very light beside the bombs, whose bodies weigh 1.0 or more.
  body.SetMass(0.05f);
  auto& c4 = go.AddComponent<C4>();
  c4._explosionForce = 500.0f;
  c4._blastRadius = 4.0f;
  c4._disintegrateRadius = 1.2f;
  c4._shakeAmount = 0.3f;
  c4._fireCoolDownTime = 4.0f;
  // Layers::CarIgnored, the layer the charge itself is on, is not in this mask.
  c4._blastHitLayerMask = Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::BuildingBlock, Layers::Ground,
                                       Layers::Car, Layers::SAMSite, Layers::BlockPart, Layers::Balloon);
  c4._blastPsTemplate = EffectTemplate("C4Blast");
  // This effect is not among the C4 parts below. It comes from the Bomb declaration in
  // DeclareExplosiveWeapons, so it has to be registered before this builder runs.
  c4._debrisPsTemplate = EffectTemplate("BlastDebris");
  c4._explosion = PlacedExplosiveSounds::C4Explosion();
  // Its light blinks while it waits.
  ParticleSystem& blink = Particles(store, go, "Blink");
  // Local space keeps the light fixed to the charge as it moves; in world space it would be left
  // behind.
  blink.simulationSpace = ParticleSystem::SimulationSpace::Local;
  blink.transform().SetLocalPosition({0.04f, 0.03f, -0.14f});
  // Two particles a second, each living 0.25 s, give a flash every half second with a dark gap
  // between.
  blink.rateOverTime = 2.0f;
  // Without an emission shape or speed, each particle stays exactly at the light.
  blink.shape = ParticleSystem::ShapeType::None;
  blink.startSpeed = 0.0f;
  blink.startLifetime = 0.25f;
  blink.startSize = 0.5f;
  blink.startColor = Color(1.0f, 0.15f, 0.1f, 1.0f);
  blink.SetSharedMaterial(Additive());
  return go;
}

GameObject& FireworkBurst(Scene& store) {
  GameObject& go = store.CreateObject("FireworkBurst");
  struct Shell {
    const char* name;
    Color a, b;
    float speed;
  };
  // Three shells of colour bursting together, each at its own speed, so the sphere has layers.
  const Shell shells[] = {{"Red", Color(1.0f, 0.25f, 0.3f), Color(1.0f, 0.55f, 0.2f), 10.0f},
                          {"Green", Color(0.35f, 1.0f, 0.45f), Color(0.2f, 0.9f, 1.0f), 7.5f},
                          {"Gold", Color(1.0f, 0.85f, 0.35f), Color(1.0f, 1.0f, 0.8f), 4.5f}};
  for (const Shell& s : shells) {
    // Each shell's speeds span a narrow band, 8.5 to 10, 6.4 to 7.5 and 3.8 to 4.5, which do not
    // overlap. Widening the bands would blur the layers together.
    ParticleSystem& ps = Burst(store, go, s.name, 90, {1.4f, 2.4f}, {s.speed * 0.85f, s.speed}, {0.5f, 0.8f}, s.a, s.b);
    ps.SetSharedMaterial(Additive());
    ps.gravityModifier = 0.35f;
    ps.particleShape = engine::ParticleShape::Disc;
    ps.sizeOverLifetimeEnabled = true;
    ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.4f);
    // Bright for most of their fall, then gone.
    ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
  }
  ParticleSystem& flash = Burst(store, go, "Flash", 2, {0.2f, 0.3f}, {0.0f, 0.1f}, {10.0f, 13.0f},
                                Color(1.0f, 0.9f, 0.9f), Color(1.0f, 0.8f, 0.7f));
  flash.SetSharedMaterial(Additive());
  ParticleSystem& smoke = Burst(store, go, "Smoke", 10, {2.0f, 3.5f}, {0.5f, 1.5f}, {1.5f, 2.5f},
                                Color(0.5f, 0.45f, 0.5f, 0.35f), Color(0.6f, 0.55f, 0.6f, 0.25f));
  smoke.gravityModifier = -0.05f;
  // Half a second longer than the slowest smoke, which lives up to 3.5 s.
  Effect(go, 4.0f);
  return go;
}

GameObject& FireworkTemplate(Scene& store) {
  GameObject& go = store.CreateObject("Firework");
  AddMesh(go, RocketMesh());
  auto& f = go.AddComponent<Firework>();
  f._explosionForce = 300.0f;
  f._blastRadius = 3.5f;
  f._disintegrateRadius = 0.8f;
  f._lightIntensity = 0.9f;
  f._maxIntensity = 2.5f;
  f._fireCoolDownTime = 1.0f;
  // The ground is left out of this mask, though the C4 charge's includes it.
  f._blastHitLayerMask = Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::BuildingBlock, Layers::Car,
                                      Layers::SAMSite, Layers::BlockPart, Layers::Balloon);
  f._blastPsTemplate = EffectTemplate("FireworkBurst");
  // One clip carries both the whistle and the bang, with the bang fixed 0.55 s after the clip
  // starts.
  f._explosion = PlacedExplosiveSounds::FireworkBurst();
  // Sparks streaming from the tail while it climbs.
  ParticleSystem& sparks = Particles(store, go, "Sparks");
  // Just below the fins, whose lower edge is at -0.39. The sparks keep the world space set by
  // Particles, so they trail behind the rocket.
  sparks.transform().SetLocalPosition({0.0f, -0.4f, 0.0f});
  sparks.rateOverTime = 90.0f;
  sparks.shape = ParticleSystem::ShapeType::Cone;
  // The cone opens along z, so a quarter turn about x points it down the stick.
  sparks.shapeRotation = {90.0f, 0.0f, 0.0f};
  sparks.angle = 18.0f;
  sparks.radius = 0.05f;
  sparks.startLifetime = {0.25f, 0.6f};
  sparks.startSpeed = {2.0f, 4.0f};
  sparks.startSize = {0.2f, 0.4f};
  sparks.startColor = {Color(1.0f, 0.9f, 0.5f), Color(1.0f, 0.5f, 0.15f)};
  sparks.gravityModifier = 0.5f;
  sparks.SetSharedMaterial(Additive());
  return go;
}

GameObject& AntimatterBurst(Scene& store) {
  GameObject& go = store.CreateObject("AntimatterBurst");
  ParticleSystem& flash = Burst(store, go, "Flash", 3, {0.2f, 0.3f}, {0.0f, 0.2f}, {14.0f, 18.0f},
                                Color(0.85f, 0.75f, 1.0f), Color(1.0f, 1.0f, 1.0f));
  flash.SetSharedMaterial(Additive());
  ParticleSystem& wave = Burst(store, go, "Shockwave", 90, {0.5f, 0.8f}, {16.0f, 20.0f}, {0.8f, 1.4f},
                               Color(0.65f, 0.35f, 1.0f), Color(0.35f, 0.8f, 1.0f));
  wave.SetSharedMaterial(Additive());
  // A ring in the city's plane: the burst throws only along x and y.
  wave.shape = ParticleSystem::ShapeType::Cone;
  // Opening the cone to 90 degrees flattens it into a disc. These settings have to follow Burst,
  // which sets a sphere of radius 0.3.
  wave.angle = 90.0f;
  wave.radius = 0.2f;
  ParticleSystem& motes = Burst(store, go, "Motes", 60, {1.0f, 2.0f}, {3.0f, 9.0f}, {0.2f, 0.5f},
                                Color(0.9f, 0.6f, 1.0f), Color(0.4f, 0.2f, 0.9f));
  motes.SetSharedMaterial(Additive());
  Effect(go, 3.0f);
  return go;
}

GameObject& AntimatterTemplate(Scene& store) {
  GameObject& go = store.CreateObject("AntimatterExplosion");
  auto& a = go.AddComponent<AntimatterExplosion>();
  a._effectRadius = 5.0f;
  a._force = 12.0f;
  a._explosionForce = 40.0f;
  // Matches the 5 s pull in the AntimatterPull clip, which plays its whump straight after.
  a._length = 5.0f;
  a._suckedInDistance = 1.2f;
  a._fireCoolDownTime = 4.0f;
  a._effectLayerMask = Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::BuildingBlock, Layers::Car);
  a._sound = PlacedExplosiveSounds::AntimatterPull();
  a._destroyEffect = EffectTemplate("AntimatterBurst");
  // The dark heart: a black sphere that swells as the pull goes on.
  GameObject& core = store.CreateObject("Core", &go.transform());
  // In front of the storeys it sits among, so the player sees it.
  core.transform().SetLocalPosition({0.0f, 0.0f, -2.5f});
  // Unlit, so the scene's lights do not brighten the dark ball.
  AddMesh(core, Ball(1.1f, 10, 7, Color::FromHex(0x07030C), Color::FromHex(0x1B0B2E)), Unlit());
  // Starts the ball at a radius of 0.66, that is 1.1 times 0.6, leaving it room to swell.
  core.transform().SetLocalScale(Vec3{0.6f});
  // A glow around it and motes spiralling in from the edge of its reach.
  ParticleSystem& glow = Particles(store, go, "Glow");
  glow.simulationSpace = ParticleSystem::SimulationSpace::Local;
  glow.shape = ParticleSystem::ShapeType::None;
  // Eight particles a second, each living 0.6 s, keep about five overlapping, so the glow looks
  // steady although each one fades.
  glow.rateOverTime = 8.0f;
  glow.startLifetime = 0.6f;
  glow.startSpeed = 0.0f;
  glow.startSize = {5.0f, 7.0f};
  glow.startColor = {Color(0.55f, 0.2f, 1.0f, 0.45f), Color(0.3f, 0.5f, 1.0f, 0.45f)};
  // Centres the glow on the core, 0.1 nearer the viewer. The offset is on the emitter's shape,
  // while the root stays at the depth of the storeys.
  glow.shapePosition = {0.0f, 0.0f, -2.6f};
  glow.SetSharedMaterial(Additive());
  ParticleSystem& inflow = Particles(store, go, "Inflow");
  inflow.simulationSpace = ParticleSystem::SimulationSpace::Local;
  inflow.shape = ParticleSystem::ShapeType::Sphere;
  // Slightly wider than the effect radius of 5, so motes appear just outside the reach of the
  // pull.
  inflow.radius = 6.0f;
  inflow.shapePosition = {0.0f, 0.0f, -2.6f};
  inflow.rateOverTime = 70.0f;
  // Life, speed and radius belong together. From the rim at 6, a mote covers between 5.4 and 6.75
  // in 0.9 s, so it fades out close to the centre. A longer life would carry it through and out
  // the other side.
  inflow.startLifetime = 0.9f;
  // Emitted outwards at the rim with a negative speed: they rush to the centre.
  inflow.startSpeed = {-7.5f, -6.0f};
  inflow.startSize = {0.15f, 0.35f};
  inflow.startColor = {Color(0.8f, 0.55f, 1.0f), Color(0.45f, 0.85f, 1.0f)};
  inflow.SetSharedMaterial(Additive());
  // A plain pointer to the child system above, set last because the system has to exist first.
  a._particleSystem = &inflow;
  return go;
}

}  // namespace PlacedExplosives

// Continues the numbering of the Explosives menu, where DeclareExplosiveWeapons uses 0 to 3. The
// part names are the keys that the builders pass to EffectTemplate, so rename both together.
void DeclarePlacedExplosives() {
  WeaponRegistry::Declare({
      .weapon = {"C4", PlacedExplosives::C4Template},
      .parts = {{"C4Blast", PlacedExplosives::C4Blast}},
      .sounds = {PlacedExplosiveSounds::C4Explosion},
      .menu = {"Explosives", 4, "C4"},
      .settingsRecord = "C4Settings",
      .demos = {{"c4_chain.txt", "c4"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"Firework", PlacedExplosives::FireworkTemplate},
      .parts = {{"FireworkBurst", PlacedExplosives::FireworkBurst}},
      .sounds = {PlacedExplosiveSounds::FireworkBurst},
      .menu = {"Explosives", 5, "Firework"},
      .settingsRecord = "FireworkSettings",
      .demos = {{"fireworks_night.txt", "fireworks"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"AntimatterExplosion", PlacedExplosives::AntimatterTemplate},
      .parts = {{"AntimatterBurst", PlacedExplosives::AntimatterBurst}},
      .sounds = {PlacedExplosiveSounds::AntimatterPull},
      .menu = {"Explosives", 6, "AntimatterExplosion"},
      .settingsRecord = "AntimatterExplosionSettings",
      .demos = {{"antimatter_downtown.txt", "antimatter"}},
  });
}
