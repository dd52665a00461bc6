/*
 * Builds the attack jet and what it fires and leaves behind, as template objects in the given
 * store. The jet's shape is assembled in code from tubes, panels and boxes poured into one mesh,
 * while the wreck is a looser set of separate boxes. The templates are joined by name rather than
 * by direct calls: the shell asks for the effect "A10ShellHit", and the jet asks for "A10Shell",
 * "A10Wreck" and "A10Explosion". Those names have to be available when the template that uses them
 * is built, so a renamed object must be renamed in both places.
 */
#include "content/weapons/aircraft/AttackJet.h"

#include <memory>

#include "content/art/MeshShapes.h"
#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponBuild.h"
#include "content/weapons/aircraft/AircraftSounds.h"
#include "content/weapons/aircraft/CraftShapes.h"
#include "content/weapons/explosives/ExplosiveEffects.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Color.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/weapons/aircraft/BomberPlaneA10.h"
#include "game/weapons/aircraft/CannonShell.h"

namespace AircraftWeapons {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

// The unnamed namespace matters here: the jump jet's file also has an Under, an Intake and a
// JetMesh inside AircraftWeapons, and the two sets would clash without it.
const Color Grey = Color::FromHex(0x7E8B8C), GreyDark = Color::FromHex(0x5B6667), Under = Color::FromHex(0xA9B4B6),
            Glass = Color::FromHex(0x3C5A6E), Gun = Color::FromHex(0x2B2E31), Intake = Color::FromHex(0x1E2124),
            Mouth = Color::FromHex(0xC8322D), Teeth = Color::FromHex(0xF2F2EE), Tracer = Color::FromHex(0xFFE27A);

/// The jet along +z: a blunt fuselage with the cannon in the nose, a shark mouth, straight
/// wings hung with bombs, two engine pods high on the tail and twin fins at the ends of the
/// tailplane.
std::shared_ptr<engine::Mesh> JetMesh() {
  auto m = std::make_shared<engine::Mesh>();
  // Six rings give five bands, so there are five colours. The nose ring has radius 0 and closes by
  // itself; the tail ring has radius 0.2, which makes AddTube add a cap.
  CraftShapes::AddTube(*m, {0.0f, 0.0f, 0.0f},
                       {{-3.2f, 0.2f}, {-2.4f, 0.45f}, {1.8f, 0.55f}, {2.9f, 0.45f}, {3.5f, 0.25f}, {3.7f, 0.0f}},
                       {GreyDark, Grey, Grey, Grey, GreyDark}, Under);
  // The canopy is a complete tube sunk into the hull. At z 1.6 it spans y 0.12 to 0.72 while the
  // fuselage is only about 0.5 high, so just the upper part shows.
  CraftShapes::AddTube(*m, {0.0f, 0.42f, 0.0f}, {{1.2f, 0.05f}, {1.6f, 0.3f}, {2.5f, 0.28f}, {2.95f, 0.0f}},
                       {Glass, Glass, Glass}, Glass, 6);
  // The shark mouth under the nose, then the gun barrel sticking out of it.
  MeshShapes::AddBox(*m, {0.0f, -0.22f, 3.05f}, {0.62f, 0.16f, 0.5f}, Mouth, Mouth);
  // Slightly wider than the mouth, so the ends of the teeth stand proud of the red at the sides
  // instead of sharing a plane with it.
  MeshShapes::AddBox(*m, {0.0f, -0.3f, 3.1f}, {0.64f, 0.05f, 0.4f}, Teeth, Teeth);
  CraftShapes::AddTube(*m, {0.0f, -0.12f, 0.0f}, {{3.4f, 0.09f}, {4.3f, 0.07f}, {4.35f, 0.0f}}, {Gun, Gun}, Gun, 6);
  // Straight wings and the bombs under them.
  CraftShapes::AddPanel(*m, {0.5f, -0.25f, 0.2f}, {4.8f, -0.1f, 0.0f}, 0.9f, -0.8f, 0.5f, -0.4f, 0.14f, Grey, Under);
  // The other wing is the same panel with x negated. Mirroring reverses the winding, which does no
  // harm because AddPanel draws its faces from both sides.
  CraftShapes::AddPanel(*m, {-0.5f, -0.25f, 0.2f}, {-4.8f, -0.1f, 0.0f}, 0.9f, -0.8f, 0.5f, -0.4f, 0.14f, Grey, Under);
  for (float x : {-3.2f, -1.8f, 1.8f, 3.2f}) {
    // Both end rings have radius 0, so the bomb tapers to a point at either end and needs no cap.
    // The third colour falls on the last band, the nose.
    CraftShapes::AddTube(*m, {x, -0.55f, 0.2f}, {{-0.7f, 0.0f}, {-0.5f, 0.14f}, {0.5f, 0.14f}, {0.8f, 0.0f}},
                         {Color::FromHex(0x4A5236), Color::FromHex(0x4A5236), Color::FromHex(0xD9B23C)}, Gun, 6);
    // The pylon spans y -0.475 to -0.225, enough to reach from inside the bomb, whose top is at
    // -0.41, up to the underside of the wing.
    MeshShapes::AddBox(*m, {x, -0.35f, 0.2f}, {0.06f, 0.25f, 0.5f}, GreyDark, GreyDark);
  }
  // Engine pods on stubs above the rear fuselage.
  for (float x : {-0.85f, 0.85f}) {
    // The pod's front ring keeps a radius of 0.34, and AddTube closes only the tail, so the front
    // is an open hole until the intake box below covers it.
    CraftShapes::AddTube(*m, {x, 0.6f, 0.0f}, {{-2.6f, 0.32f}, {-2.2f, 0.4f}, {-0.9f, 0.42f}, {-0.8f, 0.34f}},
                         {GreyDark, Grey, GreyDark}, Under);
    MeshShapes::AddBox(*m, {x, 0.6f, -0.79f}, {0.5f, 0.5f, 0.04f}, Intake, Intake);
    // x * 0.6 puts the stub at 0.51, between the pod's centre at 0.85 and the hull, so it joins
    // the two.
    MeshShapes::AddBox(*m, {x * 0.6f, 0.4f, -1.6f}, {0.3f, 0.3f, 0.6f}, Grey, GreyDark);
  }
  // Tailplane and the twin fins on its ends.
  CraftShapes::AddPanel(*m, {0.0f, 0.15f, -2.9f}, {1.8f, 0.15f, -2.9f}, 0.45f, -0.4f, 0.3f, -0.35f, 0.1f, Grey, Under);
  CraftShapes::AddPanel(*m, {0.0f, 0.15f, -2.9f}, {-1.8f, 0.15f, -2.9f}, 0.45f, -0.4f, 0.3f, -0.35f, 0.1f, Grey, Under);
  // Root and tip share the same x, so AddPanel treats these as upright and gives them their
  // thickness along x.
  for (float x : {-1.8f, 1.8f})
    CraftShapes::AddPanel(*m, {x, -0.25f, -2.95f}, {x, 1.15f, -3.05f}, 0.45f, -0.35f, 0.2f, -0.35f, 0.1f, GreyDark,
                          GreyDark);
  return CityMeshes::Finish(m);
}

}  // namespace

GameObject& A10ShellHit(engine::Scene& store) {
  GameObject& go = store.CreateObject("A10ShellHit");
  ParticleSystem& sparks = WeaponBuild::Burst(store, go, "Sparks", 8, {0.15f, 0.4f}, {3.0f, 8.0f}, {0.08f, 0.18f},
                                              Color(1.0f, 0.95f, 0.6f), Color(1.0f, 0.6f, 0.2f));
  sparks.SetSharedMaterial(WeaponBuild::Additive());
  // The sparks fall under full gravity, while the dust below has a slightly negative modifier and
  // drifts upwards.
  sparks.gravityModifier = 1.0f;
  sparks.radius = 0.1f;
  ParticleSystem& dust = WeaponBuild::Burst(store, go, "Dust", 4, {0.5f, 1.0f}, {0.5f, 1.5f}, {0.6f, 1.1f},
                                            Color(0.55f, 0.5f, 0.45f, 0.8f), Color(0.35f, 0.33f, 0.3f, 0.7f));
  dust.gravityModifier = -0.05f;
  dust.radius = 0.2f;
  // The wait is a little longer than the dust's upper bound of 1.0, so the effect is not taken
  // back while its particles are still showing.
  go.AddComponent<GfxEffect>()._timeBeforeRecycle = 1.2f;
  return go;
}

GameObject& A10Explosion(engine::Scene& store) { return ExplosiveEffects::BlastEffect(store, "A10Explosion", 1.3f, 4.0f); }

GameObject& A10ShellTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("A10Shell");
  // A glowing tracer streak along its flight.
  auto mesh = std::make_shared<engine::Mesh>();
  MeshShapes::AddBox(*mesh, {0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.9f}, Tracer, Tracer);
  GameObject& streak = store.CreateObject("Streak", &go.transform());
  WeaponBuild::AddMesh(streak, CityMeshes::Finish(mesh));
  WeaponBuild::AddBody(go, 0.12f, 0.2f);
  // The Rigidbody comes from AddBody, so this has to follow it. Without gravity the shell keeps to
  // a straight line from the muzzle.
  go.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  auto& shell = go.AddComponent<CannonShell>();
  shell._explosionForce = 140.0f;
  shell._blastRadius = 1.6f;
  shell._disintegrateRadius = 0.3f;
  // It neither blows the jet about nor sets off its sister shells.
  shell._blastHitLayerMask = engine::Physics::AllLayers & ~Layers::Mask(Layers::Aircraft, Layers::CarIgnored);
  shell._blastPsTemplate = WeaponBuild::Effect("A10ShellHit");
  // Find may give null, and then the shell simply keeps its default debris effect; the debris is
  // optional, unlike the parts the jet fetches with Get.
  if (GameObject* debris = engine::Templates::Find("BlastDebris")) shell._debrisPsTemplate = debris->GetComponent<GfxEffect>();
  shell._life = 3.0f;
  return go;
}

GameObject& A10WreckTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("A10Wreck");
  using CraftShapes::WreckPiece;
  // The boxes follow the intact jet's layout: two hull halves, two wings and the engine pods. The
  // hull halves cover z 0.1 to 3.1 and -3.1 to -0.1, and the wings begin at x 0.5, just outside
  // the hull's 0.45, so these four bodies do not start inside one another and get pushed apart.
  CraftShapes::AddWreck(store, go, "A10Piece",
                        {WreckPiece{{0.0f, 0.0f, 1.6f}, {0.9f, 0.9f, 3.0f}}, WreckPiece{{0.0f, 0.0f, -1.6f}, {0.8f, 0.8f, 3.0f}},
                         WreckPiece{{-2.6f, -0.2f, 0.2f}, {4.2f, 0.15f, 1.5f}}, WreckPiece{{2.6f, -0.2f, 0.2f}, {4.2f, 0.15f, 1.5f}},
                         WreckPiece{{0.0f, 0.6f, -1.6f}, {2.2f, 0.7f, 1.6f}}},
                        Color::FromHex(0x3E4445), Color::FromHex(0x25292A));
  return go;
}

GameObject& BomberPlaneA10Template(engine::Scene& store) {
  GameObject& go = store.CreateObject("BomberPlaneA10");
  // On the aircraft layer, so the SAM sites shoot at it.
  go.SetLayer(Layers::Aircraft);
  // The visible mesh sits on a child, so the plane script can handle it through _planeObject apart
  // from the root, which carries the body, collider and sound.
  GameObject& jet = store.CreateObject("Jet", &go.transform());
  jet.SetLayer(Layers::Aircraft);
  WeaponBuild::AddMesh(jet, JetMesh());
  auto& box = go.AddComponent<engine::BoxCollider>();
  // With the centre below, the box spans x -4.7 to 4.7, y -0.5 to 0.7 and z -3.3 to 4.1. The gun's
  // tip and the tops of the fins stick out of it.
  box.SetSize({9.4f, 1.2f, 7.4f});
  box.SetCenter({0.0f, 0.1f, 0.4f});
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(12.0f);
  body.SetUseGravity(false);
  // Continuous detection keeps a fast jet from passing through a thin collider between two physics
  // steps.
  body.SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
  GameObject& muzzle = store.CreateObject("BulletSpawn", &go.transform());
  // On the barrel's axis and 0.15 ahead of its tip at 4.35. It is also 0.4 ahead of the collider's
  // front at 4.1, so a shell of radius 0.12 starts clear of the jet; move it along if the box or
  // gun grows.
  muzzle.transform().SetLocalPosition({0.0f, -0.12f, 4.5f});
  auto& source = go.AddComponent<engine::AudioSource>();
  source.clip = AircraftSounds::JetRoar();
  // Keeps the roar from starting by itself when the object wakes.
  source.playOnAwake = false;
  source.volume = 0.9f;

  auto& plane = go.AddComponent<BomberPlaneA10>();
  plane._planeObject = &jet;
  plane.bulletSpawn = &muzzle;
  // The shell and wreck are held as pointers to the templates themselves, so those must outlive
  // this jet.
  plane._bullet = &engine::Templates::Get("A10Shell");
  plane.destroyedObject = &engine::Templates::Get("A10Wreck");
  plane._blastPsTemplate = WeaponBuild::Effect("A10Explosion");
  plane._explosion = AircraftSounds::JetCrash();
  plane._sound = AircraftSounds::JetRoar();
  plane._cannonSound = AircraftSounds::CannonBurst();
  // Its fireball is drawn at BlastRadius / 100 of the effect's size; the jet's radius is
  // nothing else, since it blasts nothing.
  plane._blastRadius = 100.0f;
  plane._explosionForce = 0.0f;
  return go;
}

}  // namespace AircraftWeapons
