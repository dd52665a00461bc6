/*
 * Builds the hovering jet, its two projectiles and the weapon that places it. The jet is a small
 * hierarchy: the root carries the body and script, one child holds the collider, and another holds
 * the visible mesh with the nozzles and fire points beneath it, so those follow the mesh as it
 * turns. Both projectiles are bombs made by one shared helper and differ in mesh, size, strength
 * and smoke. The jet takes their Bomb components from the finished templates, and the weapon takes
 * the jet, so the order is projectiles, jet, weapon.
 */
#include "content/weapons/aircraft/JumpJet.h"

#include <memory>

#include "content/art/MeshShapes.h"
#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponBuild.h"
#include "content/weapons/aircraft/AircraftSounds.h"
#include "content/weapons/aircraft/CraftShapes.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Color.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/weapons/aircraft/VTOLJet.h"
#include "game/weapons/base/ControllableFire.h"
#include "game/weapons/explosives/Bomb.h"

namespace AircraftWeapons {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

const Color Sea = Color::FromHex(0x66798A), SeaDark = Color::FromHex(0x46566A), Under = Color::FromHex(0xA3B1BC),
            Canopy = Color::FromHex(0x9ED8F2), Intake = Color::FromHex(0x1E2329), Nozzle = Color::FromHex(0x3B3F44),
            Roundel = Color::FromHex(0xC8322D), RoundelWhite = Color::FromHex(0xF2F2EE), RoundelBlue = Color::FromHex(0x2F4F8F);

/// The jump jet along +z: a stubby fuselage with a bubble canopy far forward, big round
/// intakes either side, shoulder wings drooping to the tips, a tall fin and a drooping
/// tailplane. The nozzles are separate objects.
std::shared_ptr<engine::Mesh> JetMesh() {
  auto m = std::make_shared<engine::Mesh>();
  // Seven rings for six bands. The tail ring's radius of 0.15 gets a cap from AddTube, and the
  // nose closes at radius 0.
  CraftShapes::AddTube(*m, {0.0f, 0.0f, 0.0f},
                       {{-3.3f, 0.15f}, {-2.6f, 0.35f}, {-0.5f, 0.6f}, {1.2f, 0.6f}, {2.4f, 0.42f}, {3.2f, 0.2f}, {3.6f, 0.0f}},
                       {SeaDark, Sea, Sea, Sea, Sea, SeaDark}, Under);
  // Another full tube sunk into the hull; with its centre at y 0.45, only the upper part rises out
  // of the fuselage as a bubble.
  CraftShapes::AddTube(*m, {0.0f, 0.45f, 0.0f}, {{1.1f, 0.05f}, {1.5f, 0.32f}, {2.3f, 0.3f}, {2.75f, 0.0f}},
                       {Canopy, Canopy, Canopy}, Canopy, 6);
  // The intakes: dark mouths on short barrels either side of the cockpit.
  for (float x : {-0.62f, 0.62f}) {
    CraftShapes::AddTube(*m, {x, 0.05f, 0.0f}, {{-0.4f, 0.36f}, {0.9f, 0.42f}, {1.0f, 0.36f}}, {Sea, SeaDark}, Under);
    // The barrel ends at z 1.0 with a radius of 0.36 and no cap, so this thin dark plate closes
    // the hole and reads as the intake's mouth.
    MeshShapes::AddBox(*m, {x, 0.05f, 1.0f}, {0.5f, 0.5f, 0.03f}, Intake, Intake);
  }
  // Shoulder wings, drooping to the tips, with their roundels; the outrigger pods under them.
  for (float s : {-1.0f, 1.0f}) {
    // The wing falls 0.45 over a span of 3.1, so AddPanel still sees a flat panel and keeps its
    // thickness along y.
    CraftShapes::AddPanel(*m, {s * 0.5f, 0.5f, -0.3f}, {s * 3.6f, 0.05f, -1.3f}, 0.9f, -1.0f, 0.0f, -0.5f, 0.12f, Sea, Under);
    // The square is level while the wing droops. At its inner edge, x 2.025, the wing's top is at
    // about 0.339 and the square's underside at 0.34, so it only just clears; lowering it would
    // bury that edge.
    MeshShapes::AddBox(*m, {s * 2.3f, 0.35f, -0.7f}, {0.55f, 0.02f, 0.55f}, RoundelBlue, RoundelBlue);
    // Each smaller square sits 0.02 higher than the one below. With all three at one height their
    // top faces would share a plane and flicker.
    MeshShapes::AddBox(*m, {s * 2.3f, 0.37f, -0.7f}, {0.36f, 0.02f, 0.36f}, RoundelWhite, RoundelWhite);
    MeshShapes::AddBox(*m, {s * 2.3f, 0.39f, -0.7f}, {0.18f, 0.02f, 0.18f}, Roundel, Roundel);
    CraftShapes::AddTube(*m, {s * 3.3f, -0.05f, -1.1f}, {{-0.5f, 0.0f}, {-0.3f, 0.08f}, {0.4f, 0.08f}, {0.6f, 0.0f}},
                         {SeaDark, SeaDark, SeaDark}, Nozzle, 5);
    // Drooping tailplane.
    CraftShapes::AddPanel(*m, {s * 0.2f, 0.15f, -2.8f}, {s * 1.7f, -0.25f, -3.2f}, 0.5f, -0.3f, 0.1f, -0.25f, 0.08f, Sea, Under);
  }
  // Root and tip both have x 0, so this panel is upright and its thickness goes along x.
  CraftShapes::AddPanel(*m, {0.0f, 0.4f, -2.5f}, {0.0f, 1.7f, -3.2f}, 0.6f, -0.6f, 0.1f, -0.4f, 0.1f, SeaDark, SeaDark);
  // The undercarriage pods along the belly.
  MeshShapes::AddBox(*m, {0.0f, -0.62f, 0.2f}, {0.4f, 0.12f, 2.6f}, SeaDark, Nozzle);
  return CityMeshes::Finish(m);
}

/// A swivelling nozzle: a short fat pipe pointing back (-z) from its pivot.
std::shared_ptr<engine::Mesh> NozzleMesh() {
  auto m = std::make_shared<engine::Mesh>();
  // The origin is the pivot: the pipe reaches 0.6 behind it and only 0.15 in front, so turning the
  // object swings the outlet round.
  CraftShapes::AddTube(*m, {0.0f, 0.0f, 0.0f}, {{-0.6f, 0.22f}, {-0.45f, 0.25f}, {0.05f, 0.25f}, {0.15f, 0.2f}},
                       {Nozzle, Nozzle, Nozzle}, Intake, 8);
  // The plate lies from z -0.62 to -0.6, just outside the pipe's end cap, so the glow is not
  // hidden by it.
  MeshShapes::AddBox(*m, {0.0f, 0.0f, -0.61f}, {0.3f, 0.3f, 0.02f}, Color::FromHex(0xFF9B3D), Color::FromHex(0xFF9B3D));
  return CityMeshes::Finish(m);
}

std::shared_ptr<engine::Mesh> BombMesh() {
  // The mapping below sends a nose vertex at y -0.4 to z 0.4. It is a true rotation and not a
  // mirror, so the triangles keep their winding and do not turn inside out.
  auto casing = WeaponBuild::Casing(0.9f, 0.3f, Color::FromHex(0x4A5236), Color::FromHex(0xD9B23C), Color::FromHex(0x2C332A));
  // The casing lies along y, nose down; turn it to lie along z, nose forward.
  for (Vec3& v : casing->vertices) v = {v.x, v.z, -v.y};
  // The old normals still belong to the upright casing, so they are dropped before the mesh is
  // finished.
  casing->normals.clear();
  return CityMeshes::Finish(casing);
}

std::shared_ptr<engine::Mesh> MissileMesh() {
  auto m = std::make_shared<engine::Mesh>();
  const Color white = Color::FromHex(0xE8ECEE), grey = Color::FromHex(0xA7B0B5), nose = Color::FromHex(0x33383C);
  // The tail ring is capped and the nose ring closes at radius 0, so the six-sided body has no
  // holes.
  CraftShapes::AddTube(*m, {0.0f, 0.0f, 0.0f}, {{-0.7f, 0.09f}, {0.5f, 0.1f}, {0.75f, 0.06f}, {0.85f, 0.0f}},
                       {white, white, nose}, grey, 6);
  for (float s : {-1.0f, 1.0f}) {
    CraftShapes::AddPanel(*m, {0.0f, s * 0.08f, -0.5f}, {0.0f, s * 0.3f, -0.65f}, 0.15f, -0.15f, 0.0f, -0.1f, 0.03f, grey, grey);
    CraftShapes::AddPanel(*m, {s * 0.08f, 0.0f, -0.5f}, {s * 0.3f, 0.0f, -0.65f}, 0.15f, -0.15f, 0.0f, -0.1f, 0.03f, grey, grey);
  }
  return CityMeshes::Finish(m);
}

/// The hot blast under a nozzle, along its pipe.
void Exhaust(engine::Scene& store, GameObject& nozzle) {
  GameObject& go = store.CreateObject("Exhaust", &nozzle.transform());
  go.transform().SetLocalPosition({0.0f, 0.0f, -0.65f});
  // The particle cone blows along its own +z while the pipe points along -z, so it is turned about
  // to blow out of the nozzle and not back into it.
  go.transform().SetLocalRotation(engine::Euler(0.0f, 180.0f, 0.0f));
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.rateOverTime = 30.0f;
  ps.angle = 8.0f;
  ps.radius = 0.1f;
  ps.startLifetime = {0.15f, 0.3f};
  // The fastest, longest-lived particle covers 8 * 0.3 = 2.4 units, which sets the length of the
  // jet of gas.
  ps.startSpeed = {5.0f, 8.0f};
  ps.startSize = {0.3f, 0.55f};
  ps.startColor = {Color(1.0f, 0.75f, 0.4f, 0.8f), Color(0.9f, 0.9f, 1.0f, 0.4f)};
  // The gas stays in the world once it is out, so it lags behind when the jet moves.
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  ps.SetSharedMaterial(WeaponBuild::Additive());
}

// Makes a complete object and returns its Bomb, from which callers reach the object through
// gameObject(). What both projectiles share is set here, so a change to the shake, the debris or
// the sound touches bomb and missile alike.
Bomb& Projectile(engine::Scene& store, const char* name, std::shared_ptr<engine::Mesh> mesh, float radius, float force,
                 float blastRadius) {
  GameObject& go = store.CreateObject(name);
  WeaponBuild::AddMesh(go, std::move(mesh));
  WeaponBuild::AddBody(go, radius, 1.0f);
  auto& b = go.AddComponent<Bomb>();
  b._explosionForce = force;
  b._blastRadius = blastRadius;
  b._shakeAmount = 0.3f;
  b._disintegrateRadius = 1.2f;
  b._blastPsTemplate = WeaponBuild::Effect("BombBlast");
  // With no such template the debris field is left at its default, and the projectile is still
  // built.
  if (GameObject* debris = engine::Templates::Find("BlastDebris")) b._debrisPsTemplate = debris->GetComponent<GfxEffect>();
  b._explosion = AircraftSounds::BomberBombBlast();
  return b;
}

}  // namespace

GameObject& VTOLBombTemplate(engine::Scene& store) {
  return Projectile(store, "VTOLBomb", BombMesh(), 0.3f, 450.0f, 5.0f).gameObject();
}

GameObject& VTOLMissileTemplate(engine::Scene& store) {
  // Lighter than the bomb in force (350 against 450), blast radius (4 against 5) and body radius
  // (0.15 against 0.3).
  Bomb& b = Projectile(store, "VTOLMissile", MissileMesh(), 0.15f, 350.0f, 4.0f);
  WeaponBuild::SmokeTrail(store, b.gameObject(), 0.6f);
  return b.gameObject();
}

GameObject& JumpJetTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("JumpJet");
  // On the aircraft layer, so the SAM sites shoot at it.
  go.SetLayer(Layers::Aircraft);
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(6.0f);
  // Angular drag damps the body's spin, so a knock does not leave the jet turning for long.
  body.SetAngularDrag(2.0f);
  // The collider has its own object beside the mesh, so turning or banking the visible jet leaves
  // the box as it is. Its 7.0 along x matches the jet's length of 6.9, from z -3.3 to 3.6, once
  // the mesh is turned.
  GameObject& hull = store.CreateObject("Collider", &go.transform());
  hull.SetLayer(Layers::Aircraft);
  // Held upright while the jet object turns: its box is laid out in the world's axes, the
  // jet lying along x.
  hull.AddComponent<engine::BoxCollider>().SetSize({7.0f, 1.4f, 4.0f});

  // Placed on the right it faces left: the visible jet turned a quarter about y and banked.
  GameObject& jet = store.CreateObject("JetMesh", &go.transform());
  jet.SetLayer(Layers::Aircraft);
  // The -90 about y carries the nose from +z to -x, and the 18 is the bank.
  jet.transform().SetLocalRotation(engine::Euler(0.0f, -90.0f, 18.0f));
  WeaponBuild::AddMesh(jet, JetMesh());

  auto& vtol = go.AddComponent<VTOLJet>();
  vtol.collider = &hull;
  vtol.jetMesh = &jet;
  // The order is front then rear on the -x side, then front then rear on the +x side. Anything
  // that picks nozzles by index depends on it.
  for (float x : {-0.75f, 0.75f})
    for (float z : {0.75f, -0.45f}) {
      GameObject& nozzle = store.CreateObject("Nozzle", &jet.transform());
      nozzle.transform().SetLocalPosition({x, -0.25f, z});
      // With no rotation the pipe points back for forward flight; -90 about x turns it straight
      // down for hovering. The exhaust is a child of the nozzle and turns with it.
      nozzle.transform().SetLocalRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
      WeaponBuild::AddMesh(nozzle, NozzleMesh());
      Exhaust(store, nozzle);
      vtol._nozzles.emplace_back(&nozzle);
    }
  // Two launch points under the wings, parented to the mesh so that shots leave from the right
  // place when it banks.
  for (float x : {-1.7f, 1.7f}) {
    GameObject& point = store.CreateObject("FirePoint", &jet.transform());
    point.transform().SetLocalPosition({x, -0.45f, 0.2f});
    vtol.firePoint.emplace_back(&point);
  }
  // The jet keeps the Bomb component and not the object, so both templates need that component by
  // now.
  vtol.bomb = engine::Templates::Get("VTOLBomb").GetComponent<Bomb>();
  vtol.missile = engine::Templates::Get("VTOLMissile").GetComponent<Bomb>();
  vtol.fireMissile = AircraftSounds::VtolMissileLaunch();

  auto& engineSound = go.AddComponent<engine::AudioSource>();
  engineSound.clip = AircraftSounds::VtolHover();
  // The hover sound repeats for as long as the source plays, whatever the clip's length.
  engineSound.loop = true;
  engineSound.volume = 0.6f;
  return go;
}

// Only a holder for the fire component; the jet itself is the "JumpJet" template it points to, and
// that has to be available first.
GameObject& VTOLJetTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("VTOLJet");
  auto& fire = go.AddComponent<ControllableFire>();
  fire.controllable = &engine::Templates::Get("JumpJet");
  fire._fireCoolDownTime = 1.0f;
  return go;
}

}  // namespace AircraftWeapons
