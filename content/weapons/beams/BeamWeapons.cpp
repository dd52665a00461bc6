/*
 * Builds the particle beam, the linked pair of portals and the beam carried by the steerable
 * saucer. The menu weapons for the beam and the portal are nearly empty templates, a fire
 * component and a cooldown, because the objects they act on live in the scene and are made once by
 * AddBeamsAndPortalsToPlayScene. The saucer's beam is different: it is a complete template with
 * its own particles, sound and settings. Glowing shapes are flat meshes with alpha in their vertex
 * colours, built by the helpers at the top.
 */
#include "content/weapons/beams/BeamWeapons.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/beams/BeamSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/weapons/beams/ParticleBeam.h"
#include "game/weapons/beams/ParticleBeamFire.h"
#include "game/weapons/beams/PlayerBeam.h"
#include "game/weapons/beams/Portal.h"
#include "game/weapons/beams/PortalController.h"
#include "game/weapons/beams/PortalWeapon.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec3;

/// Closed portals wait out of sight, far under the city.
constexpr Vec3 PortalParking{0.0f, -200.0f, 0.0f};

// The corners must go round the outline in order, since both triangles share the diagonal from a
// to c. Four vertices serve both faces, each with its own colour, so colours blend smoothly across
// the quad.
void Quad(engine::Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& ca, const Color& cb,
          const Color& cc, const Color& cd) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.colors.insert(m.colors.end(), {ca, cb, cc, cd});
  // Both windings: seen from either side.
  m.Triangles().insert(m.Triangles().end(), {base, base + 1, base + 2, base, base + 2, base + 3, base, base + 2, base + 1,
                                             base, base + 3, base + 2});
}

/// The beam: a column of light from its foot up out of the picture, bright in the middle
/// and fading to its edges and towards the sky.
std::shared_ptr<engine::Mesh> BeamColumn(float width, float height, const Color& core, const Color& edge) {
  auto m = std::make_shared<engine::Mesh>();
  // Keeps the edge colour and drops just the alpha, so the side strips fade out without shifting
  // towards black.
  const Color clear(edge.r, edge.g, edge.b, 0.0f);
  const int rows = 6;
  for (int i = 0; i < rows; ++i) {
    const float y0 = height * static_cast<float>(i) / rows, y1 = height * static_cast<float>(i + 1) / rows;
    // Strength falls evenly from 1 at the foot to 0.2 at the top. The first row goes from 1 to
    // about 0.87, and the next starts at that same value, so no seam shows between rows.
    const float f0 = 1.0f - static_cast<float>(i) / rows * 0.8f, f1 = 1.0f - static_cast<float>(i + 1) / rows * 0.8f;
    const Color c0(core.r, core.g, core.b, core.a * f0), c1(core.r, core.g, core.b, core.a * f1);
    const Color e0(edge.r, edge.g, edge.b, edge.a * f0), e1(edge.r, edge.g, edge.b, edge.a * f1);
    // For a width of 2.6 the bright core reaches about 0.31 to each side and the fading strips
    // carry on to 1.3.
    const float w = width * 0.5f, inner = width * 0.12f;
    Quad(*m, {-inner, y0, 0}, {inner, y0, 0}, {inner, y1, 0}, {-inner, y1, 0}, c0, c0, c1, c1);
    Quad(*m, {inner, y0, 0}, {w, y0, 0}, {w, y1, 0}, {inner, y1, 0}, e0, clear, clear, e1);
    Quad(*m, {-w, y0, 0}, {-inner, y0, 0}, {-inner, y1, 0}, {-w, y1, 0}, clear, e0, e1, clear);
  }
  return CityMeshes::Finish(m);
}

/// A portal's rim: a flat ellipse ring facing the camera, glowing at its inner edge.
std::shared_ptr<engine::Mesh> PortalRing(float rx, float ry, float thickness, const Color& glow) {
  auto m = std::make_shared<engine::Mesh>();
  const int segments = 28;
  const Color outer(glow.r * 0.6f, glow.g * 0.6f, glow.b * 0.6f, 0.0f);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * engine::Pi * static_cast<float>(i) / segments;
    const float a1 = 2.0f * engine::Pi * static_cast<float>(i + 1) / segments;
    auto at = [&](float a, float grow) {
      // Adds the same amount to both radii instead of scaling them. With radii 1.4 and 0.5 and a
      // thickness of 0.45 the outer edge is 1.85 by 0.95, whereas scaling would make the rim thin
      // above and below.
      return Vec3{std::cos(a) * (rx + grow), std::sin(a) * (ry + grow), 0.0f};
    };
    Quad(*m, at(a0, 0.0f), at(a1, 0.0f), at(a1, thickness), at(a0, thickness), glow, glow, outer, outer);
  }
  return CityMeshes::Finish(m);
}

/// The dark inside of a portal.
std::shared_ptr<engine::Mesh> PortalHole(float rx, float ry, const Color& centre, const Color& rim) {
  auto m = std::make_shared<engine::Mesh>();
  // Same segment count as PortalRing, so with equal radii the edge of the hole follows the inner
  // edge of the rim corner for corner.
  const int segments = 28;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * engine::Pi * static_cast<float>(i) / segments;
    const float a1 = 2.0f * engine::Pi * static_cast<float>(i + 1) / segments;
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    m->vertices.insert(m->vertices.end(), {Vec3{0.0f}, {std::cos(a0) * rx, std::sin(a0) * ry, 0.0f},
                                           {std::cos(a1) * rx, std::sin(a1) * ry, 0.0f}});
    m->colors.insert(m->colors.end(), {centre, rim, rim});
    // Listed in both windings, like the quads, so the hole shows from either side.
    m->Triangles().insert(m->Triangles().end(), {base, base + 1, base + 2, base, base + 2, base + 1});
  }
  return CityMeshes::Finish(m);
}

// Makes a child particle system that fades out over its life and leaves its particles behind in
// the world when the parent moves. Shape, rate and colours are left to the caller.
ParticleSystem& Particles(Scene& store, GameObject& parent, const std::string& name) {
  GameObject& go = store.CreateObject(name, &parent.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  // One material for all systems made here. Changing a property on it would change the portals and
  // the beam's impact sparks together.
  static auto additive = std::make_shared<engine::Material>("Additive");
  ps.SetSharedMaterial(additive);
  return ps;
}

// Builds one closed portal: parked far below, trigger off and particles silent until something
// opens it. The link to its partner is left for the caller to set, since the other portal may not
// exist yet.
Portal& PortalObject(Scene& scene, const std::string& name, const Color& glow) {
  GameObject& go = scene.CreateObject(name);
  go.tag = name;
  go.transform().SetPosition(PortalParking);
  GameObject& hole = scene.CreateObject("Hole", &go.transform());
  auto& holeRenderer = hole.AddComponent<engine::MeshRenderer>();
  holeRenderer.mesh = PortalHole(1.4f, 0.5f, Color::FromHex(0x050208), Color(glow.r * 0.3f, glow.g * 0.3f, glow.b * 0.3f));
  holeRenderer.SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
  // Drawn in front of the storeys around it (they reach about 1.5 m towards the camera).
  hole.transform().SetLocalPosition({0.0f, 0.0f, -1.95f});
  // The rim stands 0.05 nearer the camera than the hole, so the two never fight for the same
  // depth. Both offsets affect the look alone; the trigger stays centred on the root.
  GameObject& rim = scene.CreateObject("Rim", &go.transform());
  auto& rimRenderer = rim.AddComponent<engine::MeshRenderer>();
  rimRenderer.mesh = PortalRing(1.4f, 0.5f, 0.45f, glow);
  rimRenderer.SetSharedMaterial(std::make_shared<engine::Material>("Additive"));
  rim.transform().SetLocalPosition({0.0f, 0.0f, -2.0f});

  // Deep along the view, so rubble anywhere across the street's depth falls in.
  auto& trigger = go.AddComponent<engine::BoxCollider>();
  trigger.SetSize({2.6f, 0.8f, 8.0f});
  trigger.SetIsTrigger(true);
  // Off while the portal is parked, so nothing can enter a closed portal.
  trigger.SetEnabled(false);
  go.SetLayer(Layers::IgnoreRaycast);  // out of the pointer's rays

  ParticleSystem& idle = Particles(scene, go, "Swirl");
  idle.playOnAwake = false;
  idle.shape = ParticleSystem::ShapeType::Sphere;
  idle.radius = 1.2f;
  idle.rateOverTime = 30.0f;
  idle.startLifetime = {0.5f, 0.9f};
  // Negative speeds send the particles inwards from the sphere around the opening, so they appear
  // to be sucked in. At most they travel 1.6 x 0.9 = 1.44, just past the centre from a radius of
  // 1.2.
  idle.startSpeed = {-1.6f, -0.8f};
  idle.startSize = {0.15f, 0.3f};
  idle.startColor = {glow, Color(1.0f, 1.0f, 1.0f, 0.8f)};
  ParticleSystem& flash = Particles(scene, go, "Flash");
  flash.playOnAwake = false;
  flash.looping = false;
  flash.duration = 0.5f;
  // Emits nothing on its own: each time it is played, one burst goes off at time 0.
  flash.rateOverTime = 0.0f;
  flash.bursts.push_back({0.0f, 24, 1, 0.01f, 1.0f});
  flash.shape = ParticleSystem::ShapeType::Sphere;
  flash.radius = 0.8f;
  flash.startLifetime = {0.3f, 0.6f};
  flash.startSpeed = {2.0f, 5.0f};
  flash.startSize = {0.25f, 0.5f};
  flash.startColor = {glow, Color::White()};

  auto& portal = go.AddComponent<Portal>();
  portal._particles = &idle;
  portal._blastParticles = &flash;
  portal._portalSound = BeamSounds::PortalWhoosh();
  return portal;
}

}  // namespace

namespace BeamWeapons {

GameObject& ParticleBeamTemplate(Scene& store) {
  GameObject& go = store.CreateObject("ParticleBeam");
  auto& fire = go.AddComponent<ParticleBeamFire>();
  fire._fireCoolDownTime = 0.5f;
  return go;
}

GameObject& PortalTemplate(Scene& store) {
  GameObject& go = store.CreateObject("Portal");
  go.AddComponent<PortalWeapon>()._fireCoolDownTime = 4.0f;
  return go;
}

GameObject& PlayerBeamTemplate(Scene& store) {
  GameObject& go = store.CreateObject("PlayerBeam");
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.shape = ParticleSystem::ShapeType::Cone;
  ps.shapeRotation = {90.0f, 0.0f, 0.0f};  // straight down under the saucer
  ps.angle = 6.0f;
  ps.radius = 0.2f;
  ps.rateOverTime = 80.0f;
  // At 22 to 26 units a second, a life of 1.2 seconds lets the stream reach about 26 to 31 units
  // down before it dies out.
  ps.startLifetime = 1.2f;
  ps.startSpeed = {22.0f, 26.0f};
  ps.startSize = {0.25f, 0.4f};
  ps.startColor = {Color(0.5f, 1.0f, 0.6f), Color(0.8f, 1.0f, 0.9f)};
  ps.collisionEnabled = true;
  // Not the same set as the scene beam's: this one includes SAMSite and leaves out Balloon, while
  // the scene beam does the reverse.
  ps.collidesWith = Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::BuildingBlock, Layers::Ground,
                                 Layers::Car, Layers::SAMSite, Layers::BlockPart);
  ps.lifetimeLoss = 1.0f;  // a particle ends where it hits
  ps.SetSharedMaterial(std::make_shared<engine::Material>("Additive"));
  auto& source = go.AddComponent<engine::AudioSource>();
  source.clip = BeamSounds::ParticleBeamHum();
  source.loop = true;
  // Neither the hum nor the particles start by themselves, so merely creating the object leaves it
  // dark and quiet.
  source.playOnAwake = false;
  auto& beam = go.AddComponent<PlayerBeam>();
  beam.disintegrateRadius = 1.0f;
  beam.explosionForce = 60.0f;
  beam.blastRadius = 2.0f;
  if (GameObject* debris = engine::Templates::Find("BlastDebris")) beam.debrisPsTemplate = debris->GetComponent<GfxEffect>();
  return go;
}

// Adds the live beam emitter, the two linked portals and their controller to the scene. The shared
// debris is looked up here and skipped if absent, so templates should be registered before this is
// called.
void AddBeamsAndPortalsToPlayScene(Scene& scene) {
  GameObject& rig = scene.CreateObject("ParticleBeamEmitter");
  rig.transform().SetPosition({0.0f, 14.2f, 0.0f});
  GameObject& look = scene.CreateObject("Beam", &rig.transform());
  look.transform().SetLocalPosition({0.0f, 0.0f, -2.0f});  // in front of the storeys it stands on
  auto& renderer = look.AddComponent<engine::MeshRenderer>();
  renderer.mesh = BeamColumn(2.6f, 45.0f, Color(0.9f, 0.95f, 1.0f, 1.0f), Color(0.45f, 0.35f, 1.0f, 0.8f));
  // The beam gets a material of its own, so changing its _Transition value does not touch the
  // other additive effects.
  auto material = std::make_shared<engine::Material>("Additive");
  material->name = "ParticleBeam";
  material->SetFloat("_Transition", 1.0f);
  renderer.SetSharedMaterial(material);

  ParticleSystem& impact = Particles(scene, rig, "Impact");
  impact.playOnAwake = false;
  impact.shape = ParticleSystem::ShapeType::Cone;
  // Turned the opposite way to the saucer's beam: this cone points up, so sparks spray from the
  // struck surface and the raised gravity then pulls them down.
  impact.shapeRotation = {-90.0f, 0.0f, 0.0f};
  impact.angle = 60.0f;
  impact.radius = 0.3f;
  impact.rateOverTime = 120.0f;
  impact.startLifetime = {0.3f, 0.7f};
  impact.startSpeed = {4.0f, 9.0f};
  impact.startSize = {0.12f, 0.3f};
  impact.startColor = {Color(0.75f, 0.7f, 1.0f), Color(1.0f, 1.0f, 1.0f)};
  impact.gravityModifier = 1.5f;

  // Fields are filled in after the component is added, and Awake is called by hand further down.
  // Anything Awake reads, such as beamObject, must be set before that call.
  auto& beam = rig.AddComponent<ParticleBeam>();
  beam.beamObject = &look;
  beam.impactEffect = &impact;
  beam._selectableLayers = Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::BuildingBlock, Layers::Ground,
                                        Layers::Car, Layers::BlockPart, Layers::Balloon);
  // Each hit pushes every frame: a gentle shove a frame adds up to a hard one.
  beam._blastForce = 1.5f;
  beam._blastRadius = 1.6f;
  beam._hitDelay = 0.2f;
  beam._disintegrateRadius = 1.6f;
  beam._lightIntensity = 0.01f;
  beam._maxIntensity = 0.08f;
  // A faint violet cast over the scene while the beam fires.
  beam._skyColour = Color(0.06f, 0.03f, 0.18f, 1.0f);
  beam._audio = BeamSounds::ParticleBeamHum();
  if (GameObject* debris = engine::Templates::Find("BlastDebris")) beam._debrisPsTemplate = debris->GetComponent<GfxEffect>();
  // The beam reads its material when it is created; it was added before its look was complete.
  beam.Awake();

  Portal& a = PortalObject(scene, "PortalA", Color(1.0f, 0.55f, 0.15f, 1.0f));
  Portal& b = PortalObject(scene, "PortalB", Color(0.2f, 0.65f, 1.0f, 1.0f));
  // Both portals have to exist before they can be joined. Each then holds a pointer to the other,
  // and the controller points to both, so neither may be removed on its own.
  a._connectedPortal = &b;
  b._connectedPortal = &a;
  auto& controller = scene.CreateObject("PortalController").AddComponent<PortalController>();
  controller._portal = {&a, &b};
}

}  // namespace BeamWeapons

// No parts are listed for any of these weapons, because the beam and the portals are scene objects
// and not templates. The saucer's beam is declared without a menu entry, which still makes it
// available under its name.
void DeclareBeamWeapons() {
  // The record's defaults come from the scene's live beam, which this weapon switches on.
  WeaponRegistry::Declare({
      .weapon = {"ParticleBeam", BeamWeapons::ParticleBeamTemplate},
      .sounds = {BeamSounds::ParticleBeamHum},
      .menu = {"Beams", 0, "ParticleBeam"},
      .settingsRecord = "ParticleBeamSettings",
      .demos = {{"particle_beam.txt", "particle_beam"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"Portal", BeamWeapons::PortalTemplate},
      .sounds = {BeamSounds::PortalWhoosh},
      .menu = {"Beams", 1, "Portal"},
      .demos = {{"portals.txt", "portals"}},
  });
  // The steerable saucer's beam: not in the menu, the saucer carries it.
  WeaponRegistry::Declare({.weapon = {"PlayerBeam", BeamWeapons::PlayerBeamTemplate}});
}
