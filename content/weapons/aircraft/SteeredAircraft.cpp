/*
 * Builds the object templates for two aircraft the player steers, a helicopter with a crane and a
 * saucer with a tractor beam, and registers both as menu weapons. Mesh helpers assemble coloured
 * shapes, and the template functions hang them with bodies, colliders, sounds and particles on
 * objects made in the store. Templates find each other by name through Templates::Get, so the
 * link, hook, warp and "PlayerBeam" have to be available before the templates that use them are
 * built. The helicopter's menu weapon points at its template, while the saucer is put into the
 * play scene separately. Flight, crane and beam behaviour belongs to the attached components; the
 * code here only wires their fields.
 */
#include "content/weapons/aircraft/SteeredAircraft.h"

#include <cmath>
#include <memory>

#include "content/art/MeshShapes.h"
#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponBuild.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/aircraft/AircraftWeapons.h"
#include "content/weapons/aircraft/SteeredAircraftSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Color.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/Layers.h"
#include "game/weapons/aircraft/Chinook.h"
#include "game/weapons/aircraft/ChinookCrane.h"
#include "game/weapons/aircraft/CraneEnd.h"
#include "game/weapons/aircraft/UFOControllable.h"
#include "game/weapons/aircraft/UFOControllableFire.h"
#include "game/weapons/beams/PlayerBeam.h"
#include "game/weapons/base/ControllableFire.h"

namespace SteeredAircraft {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

const Color Drab = Color::FromHex(0x6E7A4C), DrabDark = Color::FromHex(0x4C5535), DrabBelly = Color::FromHex(0x8F9A78),
            Glazing = Color::FromHex(0x9BD4F0), Steel = Color::FromHex(0x34383C), Hazard = Color::FromHex(0xF2C230),
            Blade = Color::FromHex(0x2B2D2F);

/// The airframe along x, nose at -x: a long box body with a rounded nose, the glazed cockpit,
/// the low front pylon and the tall rear pylon the two rotors sit on, side fuel pods, four
/// wheels and the winch housing under the belly.
std::shared_ptr<engine::Mesh> AirframeMesh() {
  // Boxes are given as centre and full size, and neighbours overlap so that no gaps show. The body
  // spans x from -3.5 to 4.1, for example, and the first nose box from -4.2 to -3.3, so they share
  // 0.2.
  auto m = std::make_shared<engine::Mesh>();
  namespace M = MeshShapes;
  M::AddBox(*m, {0.3f, 0.0f, 0.0f}, {7.6f, 1.9f, 2.1f}, Drab, DrabBelly);
  M::AddBox(*m, {-3.75f, -0.15f, 0.0f}, {0.9f, 1.5f, 1.9f}, Drab, DrabBelly);
  M::AddBox(*m, {-4.3f, -0.3f, 0.0f}, {0.5f, 1.0f, 1.6f}, Drab, DrabBelly);
  // Cockpit glazing on the nose and a row of round-ish cabin windows down the side.
  M::AddBox(*m, {-3.9f, 0.35f, 0.0f}, {0.9f, 0.55f, 1.95f}, Glazing, Glazing);
  // One box makes a pair of windows: at 2.14 deep it pokes 0.02 out of each side of the 2.1 deep
  // body. Centres run from x = -2.2 to 2.05, which leaves room for the white stripe at 1.6 between
  // the fifth and sixth windows.
  for (int i = 0; i < 6; ++i)
    M::AddBox(*m, {-2.2f + 0.85f * static_cast<float>(i), 0.35f, 0.0f}, {0.38f, 0.38f, 2.14f}, Glazing, Glazing);
  // Front pylon low over the cockpit, rear pylon tall over the ramp.
  M::AddBox(*m, {-2.9f, 1.15f, 0.0f}, {1.4f, 0.45f, 0.9f}, DrabDark, DrabDark);
  // The top of this pylon is at 1.35 + 0.425 = 1.775 and that of the front one at 1.375.
  // ChinookTemplate sets its masts at 1.9 and 1.5, both 0.125 above, so move a pylon and its mast
  // together.
  M::AddBox(*m, {3.3f, 1.35f, 0.0f}, {2.2f, 0.85f, 1.1f}, DrabDark, DrabDark);
  M::AddBox(*m, {4.1f, 0.6f, 0.0f}, {1.6f, 1.3f, 1.7f}, Drab, DrabBelly);
  // Fuel pods along the lower sides.
  for (float z : {-1.15f, 1.15f}) M::AddBox(*m, {0.2f, -0.65f, z}, {4.2f, 0.6f, 0.35f}, DrabDark, DrabDark);
  // Undercarriage.
  for (float x : {-2.8f, 2.6f})
    for (float z : {-0.8f, 0.8f}) {
      // The strut ends at y = -1.3, inside the wheel, whose top is at -1.125.
      M::AddBox(*m, {x, -1.1f, z}, {0.12f, 0.4f, 0.12f}, Steel, Steel);
      M::AddBox(*m, {x, -1.35f, z}, {0.45f, 0.45f, 0.3f}, Steel, Steel);
    }
  // The winch under the belly, striped in hazard yellow.
  M::AddBox(*m, {0.0f, -1.05f, 0.0f}, {0.8f, 0.3f, 0.8f}, Hazard, Steel);
  // White recognition stripe and a star.
  M::AddBox(*m, {1.6f, 0.0f, 0.0f}, {0.25f, 1.92f, 2.12f}, Color::FromHex(0xE9E9E2), Color::FromHex(0xE9E9E2));
  return CityMeshes::Finish(m);
}

/// A three-bladed rotor turning about y: long thin blades and a hub.
std::shared_ptr<engine::Mesh> RotorMesh(float radius) {
  auto m = std::make_shared<engine::Mesh>();
  for (int i = 0; i < 3; ++i) {
    // 2.0943951 is a third of a full turn in radians, which spaces the three blades evenly.
    const float a = 2.0943951f * static_cast<float>(i);
    const Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
    // Each blade as a row of short boxes, so its length turns with the rotor.
    for (int s = 0; s < 6; ++s) {
      // Takes the middle of each sixth of the blade. With radius 3.9 the pieces sit at 0.325,
      // 0.975 and so on up to 3.575, 0.65 apart.
      const float d = radius * (static_cast<float>(s) + 0.5f) / 6.0f;
      // The boxes stay aligned to the axes, so each is stretched along the axis its blade mostly
      // follows. The first blade points along x and gets pieces 0.74 by 0.34, long enough to
      // overlap at the 0.65 spacing.
      MeshShapes::AddBox(*m, dir * d, {0.34f + 0.4f * std::fabs(dir.x), 0.06f, 0.34f + 0.4f * std::fabs(dir.z)}, Blade,
                         Blade);
    }
  }
  MeshShapes::AddBox(*m, {0.0f, 0.05f, 0.0f}, {0.35f, 0.3f, 0.35f}, Steel, Steel);
  return CityMeshes::Finish(m);
}

/// The hook: a yellow block with a dark claw.
std::shared_ptr<engine::Mesh> HookMesh() {
  auto m = std::make_shared<engine::Mesh>();
  MeshShapes::AddBox(*m, {0.0f, 0.1f, 0.0f}, {0.4f, 0.3f, 0.3f}, Hazard, Hazard);
  MeshShapes::AddBox(*m, {0.0f, -0.15f, 0.0f}, {0.12f, 0.25f, 0.12f}, Steel, Steel);
  // This bar and the short upright after it turn the shank into a J that opens upwards on the +x
  // side.
  MeshShapes::AddBox(*m, {0.08f, -0.3f, 0.0f}, {0.3f, 0.08f, 0.1f}, Steel, Steel);
  MeshShapes::AddBox(*m, {0.2f, -0.22f, 0.0f}, {0.08f, 0.2f, 0.1f}, Steel, Steel);
  return CityMeshes::Finish(m);
}

}  // namespace

// A link has a body, a small sphere and a joint but no mesh, because the visible rope is the
// LineRenderer on the crane point. The joint is left without a connected body here, so whoever
// builds the chain from copies of this link has to connect them.
GameObject& CraneLinkTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("CraneLink");
  go.SetLayer(Layers::CarIgnored);
  auto& body = go.AddComponent<engine::Rigidbody>();
  // Light next to any load; the crane's share of lift per link assumes 0.1 kg.
  body.SetMass(0.1f);
  body.SetDrag(0.3f);
  body.SetAngularDrag(1.0f);
  go.AddComponent<engine::SphereCollider>().SetRadius(0.08f);
  auto& joint = go.AddComponent<engine::CharacterJoint>();
  // The pivot is the link's own centre, which is also the centre of its collision sphere.
  joint.SetAnchor(Vec3{0.0f});
  joint.SetSwing1Limit(60.0f);
  joint.SetSwing2Limit(60.0f);
  return go;
}

// The hook must carry a CraneEnd, since ChinookTemplate reads that component from this template to
// fill the crane's craneEnd field.
GameObject& CraneHookTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("CraneHook");
  go.SetLayer(Layers::CarIgnored);
  WeaponBuild::AddMesh(go, HookMesh());
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(0.3f);
  // Continuous detection keeps a small, fast body from passing through thin colliders between two
  // physics steps.
  body.SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
  go.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
  go.AddComponent<CraneEnd>();
  return go;
}

// Wires the helicopter, its crane and their shared body together. Most references stay inside this
// hierarchy, but craneJoint and craneEnd point at the separate "CraneLink" and "CraneHook"
// templates, so both names must resolve when this runs.
GameObject& ChinookTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("ChinookHelicopter");
  go.SetLayer(Layers::CarIgnored);
  WeaponBuild::AddMesh(go, AirframeMesh());
  auto& body = go.AddComponent<engine::Rigidbody>();
  // 12 kg: under the cities' gravity of 4 the crane's extra lift of a third of the load's
  // mass a second just holds the load up, so any push on the stick lifts it.
  body.SetMass(12.0f);
  body.SetDrag(0.2f);
  body.SetAngularDrag(2.0f);
  // Holds the helicopter at its depth while leaving it free to tilt; unlike the saucer's, its
  // rotation is only damped, by the angular drag.
  body.SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
  auto& chinook = go.AddComponent<Chinook>();
  chinook.flightZ = -3.5f;

  GameObject& hull = store.CreateObject("Collider", &go.transform());
  hull.SetLayer(Layers::CarIgnored);
  auto& box = hull.AddComponent<engine::BoxCollider>();
  box.SetSize({9.0f, 2.0f, 2.1f});
  box.SetCenter({0.0f, 0.0f, 0.0f});
  chinook.collider = &hull;

  // The rotor discs lean a little towards the camera, so their sweep shows from the side.
  for (const Vec3& at : {Vec3{-2.9f, 1.5f, 0.0f}, Vec3{3.3f, 1.9f, 0.0f}}) {
    // The mast holds the tilt and the rotor is its child, so a spin about the rotor's own y keeps
    // the disc's lean. The masts are 6.2 apart and the blades 3.9 long, so the discs overlap by
    // about 1.6 in x; the rear one sits 0.4 higher, which keeps the blades apart.
    GameObject& mast = store.CreateObject("RotorMast", &go.transform());
    mast.transform().SetLocalPosition(at);
    mast.transform().SetLocalRotation(engine::Euler(-14.0f, 0.0f, 0.0f));
    GameObject& rotor = store.CreateObject("Rotor", &mast.transform());
    WeaponBuild::AddMesh(rotor, RotorMesh(3.9f));
    chinook.rotors.emplace_back(&rotor);
  }
  // Twin rotors, heard while it flies.
  auto& drone = go.AddComponent<engine::AudioSource>();
  drone.clip = SteeredAircraftSounds::ChinookRotors();
  drone.loop = true;
  drone.playOnAwake = true;
  drone.volume = 0.6f;

  // The crane point under the winch, aimed straight down.
  GameObject& point = store.CreateObject("CranePoint", &go.transform());
  // The winch box ends at y = -1.2, so the rope starts 0.05 below it.
  point.transform().SetLocalPosition({0.0f, -1.25f, 0.0f});
  point.transform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
  auto& rope = point.AddComponent<engine::LineRenderer>();
  // Rope points are taken as world positions, so the helicopter's own movement and tilt are not
  // applied to them a second time.
  rope.useWorldSpace = true;
  rope.SetWidth(0.09f, 0.09f);
  rope.SetColors(Color::FromHex(0x2A2622), Color::FromHex(0x3D3731));
  auto& winch = point.AddComponent<engine::AudioSource>();
  winch.clip = SteeredAircraftSounds::CraneWinch();
  winch.loop = true;
  // Unlike the rotor drone, the winch stays silent at spawn and has to be started through the
  // crane's audioSource.
  winch.playOnAwake = false;
  auto& crane = point.AddComponent<ChinookCrane>();
  crane.chinook = &chinook;
  crane.rb = &body;
  crane.craneJoint = &engine::Templates::Get("CraneLink");
  crane.craneEnd = engine::Templates::Get("CraneHook").GetComponent<CraneEnd>();
  crane.line = &rope;
  crane.audioSource = &winch;
  crane._shotSound = SteeredAircraftSounds::CraneShot();
  crane.rope = std::make_shared<engine::Material>("Unlit");
  // CarIgnored is left out on purpose of the list: the helicopter, its hull, the links and the
  // hook are all on that layer, so a test with this mask does not pick up the crane's own parts.
  crane.mask = Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::BuildingBlock, Layers::Ground, Layers::Car,
                            Layers::BlockPart, Layers::Balloon, Layers::Burning, Layers::Plane);
  chinook.crane = &crane;
  return go;
}

// The weapon object is "Chinook" and the aircraft it places is "ChinookHelicopter"; the two names
// must stay distinct and the aircraft's template must exist first.
GameObject& ChinookFireTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("Chinook");
  auto& fire = go.AddComponent<ControllableFire>();
  fire.controllable = &engine::Templates::Get("ChinookHelicopter");
  fire._fireCoolDownTime = 1.0f;
  return go;
}

namespace {

const Color SaucerTop = Color::FromHex(0x3B3F58), SaucerRim = Color::FromHex(0xE8743B), SaucerBelly = Color::FromHex(0x23263A),
            Dome = Color::FromHex(0xB9A7FF), Tractor = Color::FromHex(0x9DF9FF);

/// The player's saucer: a dark lens with an orange rim, a violet dome and an emitter ring
/// under the belly.
std::shared_ptr<engine::Mesh> SaucerHullMesh() {
  auto m = std::make_shared<engine::Mesh>();
  // Each profile point is a radius and a height, and each colour fills the band between two
  // neighbouring points, so a profile needs one colour fewer than it has points: seven points and
  // six colours here.
  AircraftWeapons::AddLathe(*m, {{0.0f, -0.4f}, {1.0f, -0.36f}, {2.2f, -0.12f}, {2.45f, 0.0f}, {2.2f, 0.14f}, {1.1f, 0.36f}, {0.0f, 0.4f}},
                            {SaucerBelly, SaucerBelly, SaucerRim, SaucerRim, SaucerTop, SaucerTop}, 16);
  // The dome starts at height 0.34, slightly below the hull's skin at that radius, so the joint
  // leaves no gap.
  AircraftWeapons::AddLathe(*m, {{1.0f, 0.34f}, {0.92f, 0.72f}, {0.6f, 1.02f}, {0.0f, 1.12f}}, {Dome, Dome, Color::FromHex(0xE4DCFF)}, 12);
  AircraftWeapons::AddLathe(*m, {{0.7f, -0.38f}, {0.55f, -0.58f}, {0.0f, -0.62f}}, {Tractor, Tractor}, 10);
  return CityMeshes::Finish(m);
}

/// A ring of small light pods around the rim.
std::shared_ptr<engine::Mesh> SaucerLights() {
  auto m = std::make_shared<engine::Mesh>();
  for (int i = 0; i < 12; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
    // Three colours repeat around twelve pods. Twelve divides by three, so the pattern closes
    // without two equal colours meeting; keep the pod count a multiple of three.
    const Color c = i % 3 == 0 ? Color::FromHex(0xFFE45C) : (i % 3 == 1 ? Color::FromHex(0x5CF2FF) : Color::FromHex(0xFF5DAE));
    MeshShapes::AddBox(*m, {2.3f * std::cos(a), 0.02f, 2.3f * std::sin(a)}, {0.24f, 0.16f, 0.24f}, c, c);
  }
  return CityMeshes::Finish(m);
}

/// The tractor beam's cone: wide at the ground, narrow at the emitter, open at both ends.
std::shared_ptr<engine::Mesh> TractorConeMesh(float height, float top, float bottom) {
  auto m = std::make_shared<engine::Mesh>();
  const int slices = 16;
  for (int i = 0; i < slices; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / slices, a1 = 6.2831853f * static_cast<float>(i + 1) / slices;
    // The index of this slice's first vertex has to be read before the four new ones are added, as
    // the two triangles count from it. Slices share no vertices, which gives 64 vertices and 32
    // triangles in all.
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    m->vertices.insert(m->vertices.end(), {Vec3{top * std::cos(a0), 0.0f, top * std::sin(a0)},
                                           Vec3{top * std::cos(a1), 0.0f, top * std::sin(a1)},
                                           Vec3{bottom * std::cos(a1), -height, bottom * std::sin(a1)},
                                           Vec3{bottom * std::cos(a0), -height, bottom * std::sin(a0)}});
    const Color bright(0.55f, 0.95f, 1.0f, 0.5f), faint(0.3f, 0.8f, 1.0f, 0.05f);
    // Colours run in step with the vertices: two for the top edge, then two for the bottom.
    // Blending between them fades the beam from half opacity at the emitter to almost nothing at
    // the ground.
    m->colors.insert(m->colors.end(), {bright, bright, faint, faint});
    m->Triangles().insert(m->Triangles().end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return CityMeshes::Finish(m);
}

}  // namespace

// Layers two bursts, a spherical spray of many small, fast particles and a few large, slow ones
// that read as the flash. Burst hands back the system, so shape and material are adjusted after it
// is made.
GameObject& SaucerWarpTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("SaucerWarp");
  engine::ParticleSystem& ring = WeaponBuild::Burst(store, go, "Ring", 40, {0.3f, 0.6f}, {6.0f, 9.0f}, {0.3f, 0.6f},
                                                    Color::FromHex(0xE4DCFF), Color::FromHex(0x5CF2FF));
  ring.shape = engine::ParticleSystem::ShapeType::Sphere;
  ring.radius = 0.5f;
  ring.SetSharedMaterial(WeaponBuild::Additive());
  engine::ParticleSystem& flash = WeaponBuild::Burst(store, go, "Flash", 12, {0.2f, 0.4f}, {0.5f, 2.0f}, {2.0f, 3.5f},
                                                     Color(0.8f, 0.75f, 1.0f, 0.9f), Color(0.4f, 1.0f, 1.0f, 0.8f));
  flash.SetSharedMaterial(WeaponBuild::Additive());
  return go;
}

// Builds the saucer with its tractor beam switched off in all its parts: the trigger is disabled,
// the cone inactive, and the particles and hum do not play on awake. Whatever turns the beam on or
// off has to treat them together, or the visible beam and its pull zone disagree.
GameObject& SteerableSaucerTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("UFOControllableSaucer");
  go.SetLayer(Layers::Aircraft);
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(5.0f);
  body.SetUseGravity(false);
  // With gravity off and rotation and z frozen, the saucer hovers level in its plane, and a
  // collision can push it only along x and y.
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionZ);
  auto& hullBox = go.AddComponent<engine::BoxCollider>();
  // The box spans y from -0.4 to 0.6, covering the whole lens but only the lower part of the dome,
  // and is a little narrower than the 4.9 wide rim.
  hullBox.SetSize({4.6f, 1.0f, 4.6f});
  hullBox.SetCenter({0.0f, 0.1f, 0.0f});
  auto& saucer = go.AddComponent<UFOControllable>();

  // The visible hull is a child rather than part of the body's object, so it can be turned or
  // hidden without touching the physics. The lights hang under it and follow.
  GameObject& hull = store.CreateObject("Hull", &go.transform());
  hull.SetLayer(Layers::Aircraft);
  WeaponBuild::AddMesh(hull, SaucerHullMesh());
  GameObject& ring = store.CreateObject("Lights", &hull.transform());
  ring.SetLayer(Layers::Aircraft);
  WeaponBuild::AddMesh(ring, SaucerLights());
  saucer.ufoMesh = &hull;
  saucer.lights = &ring;

  // The tractor beam: a column 4 m wide reaching 14 m down, its cone, its rising sparkle and hum.
  constexpr float reach = 14.0f;
  GameObject& volume = store.CreateObject("TractorTrigger", &go.transform());
  volume.SetLayer(Layers::IgnoreRaycast);
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({4.0f, reach, 6.0f});
  // Puts the top of the volume at y = -0.6, under the belly: with a reach of 14 the centre is -7.6
  // and the bottom -14.6.
  box.SetCenter({0.0f, -0.6f - reach * 0.5f, 0.0f});
  box.SetEnabled(false);
  saucer.trigger = &box;

  GameObject& cone = store.CreateObject("TractorCone", &go.transform());
  cone.SetLayer(Layers::IgnoreRaycast);
  cone.transform().SetLocalPosition({0.0f, -0.55f, -0.6f});
  auto& coneRenderer = cone.AddComponent<engine::MeshRenderer>();
  // The cone is 4.4 across at its foot, slightly wider than the 4 wide trigger. Its height comes
  // from the same reach, so the picture and the volume stay matched in length.
  coneRenderer.mesh = TractorConeMesh(reach, 0.7f, 2.2f);
  coneRenderer.SetSharedMaterial(WeaponBuild::Additive());
  cone.SetActive(false);
  saucer.tractorCone = &cone;

  GameObject& sparkle = store.CreateObject("TractorBeam", &go.transform());
  // The sparkle is born at the bottom of the trigger, y = -14.6, and climbs. A typical particle
  // lives 1.4 s at 9 m/s and so rises about 12.6 m of the 14.
  sparkle.transform().SetLocalPosition({0.0f, -0.6f - reach, -0.5f});
  auto& ps = sparkle.AddComponent<engine::ParticleSystem>();
  ps.playOnAwake = false;
  ps.shape = engine::ParticleSystem::ShapeType::Cone;
  ps.shapeRotation = {-90.0f, 0.0f, 0.0f};  // upwards, towards the emitter
  ps.angle = 3.0f;
  ps.radius = 1.8f;
  ps.rateOverTime = 60.0f;
  ps.startLifetime = {1.2f, 1.6f};
  ps.startSpeed = {8.0f, 10.0f};
  ps.startSize = {0.15f, 0.35f};
  ps.startColor = {Tractor, Color::FromHex(0xFFFFFF)};
  // Local space carries the particles along with the saucer; in world space the column would trail
  // behind as it flies.
  ps.simulationSpace = engine::ParticleSystem::SimulationSpace::Local;
  ps.colorOverLifetimeEnabled = true;
  // Opacity climbs from zero to full in the first fifth of a particle's life and then falls back
  // to zero, so none pops in or out.
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{0.0f, 0.0f}, {1.0f, 0.2f}, {0.0f, 1.0f}});
  ps.SetSharedMaterial(WeaponBuild::Additive());
  // No saucer field is set to the hum. It shares an object with the particles, and that object is
  // the way to reach it.
  auto& hum = sparkle.AddComponent<engine::AudioSource>();
  hum.clip = SteeredAircraftSounds::TractorHum();
  hum.loop = true;
  hum.playOnAwake = false;
  saucer.tractorBeam = &ps;

  // The attack beam under the belly.
  GameObject& beam = store.Instantiate(engine::Templates::Get("PlayerBeam"), &go.transform());
  beam.transform().SetLocalPosition({0.0f, -0.65f, 0.0f});
  saucer.playerBeam = beam.GetComponent<PlayerBeam>();

  saucer.transition = SteeredAircraftSounds::SaucerTransition();
  saucer.warp = &engine::Templates::Get("SaucerWarp");
  return go;
}

// Sets no reference to a saucer, unlike the helicopter's weapon with its controllable field, so it
// depends on the one placed by AddSteerableSaucerToPlayScene.
GameObject& UFOControllableFireTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("UFOControllable");
  go.AddComponent<UFOControllableFire>()._fireCoolDownTime = 1.0f;
  return go;
}

// Each call adds another saucer and the new object is not returned, so call it once per scene,
// after the template is registered.
void AddSteerableSaucerToPlayScene(engine::Scene& scene) {
  scene.Instantiate(engine::Templates::Get("UFOControllableSaucer"), Vec3{0.0f, 24.0f, 0.0f}, engine::QuatIdentity);
}

GameObject& AddHelicopterGoal(engine::Scene& store, GameObject& city, float centreX, float centreY, float width,
                              float height) {
  GameObject& goal = store.CreateObject("HelicopterGoal", &city.transform());
  goal.SetLayer(Layers::HelicopterGoal);
  goal.transform().SetLocalPosition({centreX, centreY, 0.0f});
  auto& box = goal.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  // The volume reaches 6 either side of the city's z = 0, which takes in the helicopter's flight
  // depth of -3.5 if the city stands unscaled at the origin. As a trigger it does not block the
  // flight.
  box.SetSize({width, height, 12.0f});
  return goal;
}

}  // namespace SteeredAircraft

// The part names are the strings the templates pass to Templates::Get, so renaming one means
// changing both places. Parts that others look up are listed before their users. Sounds are handed
// over as functions, so declaring a weapon does not synthesise them.
void DeclareSteeredAircraft() {
  WeaponRegistry::Declare({
      .weapon = {"Chinook", SteeredAircraft::ChinookFireTemplate},
      .parts = {{"CraneLink", SteeredAircraft::CraneLinkTemplate},
                {"CraneHook", SteeredAircraft::CraneHookTemplate},
                {"ChinookHelicopter", SteeredAircraft::ChinookTemplate}},
      .sounds = {SteeredAircraftSounds::ChinookRotors, SteeredAircraftSounds::CraneShot, SteeredAircraftSounds::CraneWinch},
      .menu = {"Aircraft", 10, "Chinook"},
      .demos = {{"chinook_lift.txt", "chinook_lift"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"UFOControllable", SteeredAircraft::UFOControllableFireTemplate},
      .parts = {{"SaucerWarp", SteeredAircraft::SaucerWarpTemplate},
                {"UFOControllableSaucer", SteeredAircraft::SteerableSaucerTemplate}},
      .sounds = {SteeredAircraftSounds::SaucerTransition, SteeredAircraftSounds::TractorHum},
      .menu = {"Aircraft", 11, "UFOControllable"},
      .demos = {{"sam_defence.txt", "sam_defence"}},
  });
}
