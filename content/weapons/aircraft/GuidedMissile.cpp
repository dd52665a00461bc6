/*
 * Builds the steered missile, its blast and the weapon that places it. The weapon template has no
 * shape or body of its own; it only holds a fire component pointing at the "GuidedMissile"
 * template, which in turn fetches its blast effect by name. The blast therefore has to be
 * available first, then the missile, then the weapon. The missile itself is one mesh along +z with
 * a matching capsule, two particle systems behind the nozzle, a looping motor sound and the
 * component that carries its blast settings.
 */
#include "content/weapons/aircraft/GuidedMissile.h"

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
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/weapons/aircraft/ControllableMissile.h"
#include "game/weapons/base/ControllableFire.h"

namespace AircraftWeapons {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

const Color White = Color::FromHex(0xE8ECEE), Shade = Color::FromHex(0xA7B0B5), Nose = Color::FromHex(0x33383C),
            Band = Color::FromHex(0xD94A2B), Fin = Color::FromHex(0x5E686E), Flame = Color::FromHex(0xFFB347);

/// A cruise missile along +z: a long white body with a dark nose and a red band, stub
/// wings half way, cruciform tail fins and a glowing nozzle.
std::shared_ptr<engine::Mesh> MissileMesh() {
  auto m = std::make_shared<engine::Mesh>();
  // The rings at 0.6 and 0.8 have the same radius of 0.22 as the body behind them. They are there
  // only to cut out a separate band, the third, which takes the red colour.
  CraftShapes::AddTube(*m, {0.0f, 0.0f, 0.0f},
                       {{-1.3f, 0.16f}, {-1.1f, 0.22f}, {0.6f, 0.22f}, {0.8f, 0.22f}, {1.1f, 0.2f}, {1.45f, 0.1f}, {1.6f, 0.0f}},
                       {Shade, White, Band, White, Nose, Nose}, Shade, 8);
  // The nozzle's front ring is open, but it butts against the body's closed tail at z -1.3, where
  // the radius is 0.16 against the nozzle's 0.15.
  CraftShapes::AddTube(*m, {0.0f, 0.0f, 0.0f}, {{-1.45f, 0.12f}, {-1.3f, 0.15f}}, {Flame}, Flame, 8);
  CraftShapes::AddPanel(*m, {0.15f, 0.0f, 0.1f}, {1.0f, 0.0f, -0.15f}, 0.3f, -0.2f, 0.0f, -0.15f, 0.04f, White, Shade);
  CraftShapes::AddPanel(*m, {-0.15f, 0.0f, 0.1f}, {-1.0f, 0.0f, -0.15f}, 0.3f, -0.2f, 0.0f, -0.15f, 0.04f, White, Shade);
  // Each pass adds one vertical and one horizontal fin, so the two signs give the four of the
  // cross. AddPanel compares absolute distances, so the downward fin is still taken as upright.
  for (float s : {-1.0f, 1.0f}) {
    CraftShapes::AddPanel(*m, {0.0f, s * 0.15f, -1.0f}, {0.0f, s * 0.5f, -1.2f}, 0.15f, -0.2f, 0.0f, -0.1f, 0.04f, Fin, Fin);
    CraftShapes::AddPanel(*m, {s * 0.15f, 0.0f, -1.0f}, {s * 0.5f, 0.0f, -1.2f}, 0.15f, -0.2f, 0.0f, -0.1f, 0.04f, Fin, Fin);
  }
  return CityMeshes::Finish(m);
}

}  // namespace

GameObject& GuidedMissileBlast(engine::Scene& store) {
  return ExplosiveEffects::BlastEffect(store, "GuidedMissileBlast", 1.1f, 4.0f);
}

GameObject& GuidedMissileTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("GuidedMissile");
  // This layer is the one taken out of the blast mask further down; change both together, or the
  // missile's explosion would act on the missile itself.
  go.SetLayer(Layers::CarIgnored);
  WeaponBuild::AddMesh(go, MissileMesh());
  auto& capsule = go.AddComponent<engine::CapsuleCollider>();
  // Axis 2 is z, the way the missile lies. At height 3.0 the capsule covers z -1.5 to 1.5 against
  // a body from -1.45 to 1.6, and its radius of 0.25 leaves the stub wings, which reach x 1.0,
  // outside.
  capsule.SetDirection(2);
  capsule.SetRadius(0.25f);
  capsule.SetHeight(3.0f);
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(1.0f);
  body.SetUseGravity(false);
  // The missile is small and quick, and continuous detection stops it from skipping through a thin
  // wall between physics steps.
  body.SetCollisionDetection(engine::CollisionDetectionMode::Continuous);

  // Its exhaust: a hot flame at the nozzle fading into a long grey trail.
  GameObject& exhaust = store.CreateObject("Exhaust", &go.transform());
  // Just behind the nozzle's end at -1.45, with the smoke starting a little further back at -1.6,
  // so the flame shows ahead of it.
  exhaust.transform().SetLocalPosition({0.0f, 0.0f, -1.5f});
  auto& flame = exhaust.AddComponent<ParticleSystem>();
  // At 60 a second and a life of at most 0.2, no more than about 12 flame puffs exist at once. The
  // smoke's 40 a second for up to 1.8 makes about 72, hence the long trail.
  flame.rateOverTime = 60.0f;
  flame.startLifetime = {0.1f, 0.2f};
  flame.startSpeed = {0.0f, 0.5f};
  flame.startSize = {0.35f, 0.6f};
  flame.startColor = {Flame, Color(1.0f, 0.9f, 0.6f)};
  // World space leaves the puffs where they were emitted, which is what draws a trail; in local
  // space they would travel along with the missile.
  flame.simulationSpace = ParticleSystem::SimulationSpace::World;
  flame.colorOverLifetimeEnabled = true;
  // The colour keys stay white, so the start colour is kept and only the alpha runs from 1 to 0.
  flame.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  flame.SetSharedMaterial(WeaponBuild::Additive());
  GameObject& trail = store.CreateObject("Trail", &go.transform());
  trail.transform().SetLocalPosition({0.0f, 0.0f, -1.6f});
  auto& smoke = trail.AddComponent<ParticleSystem>();
  smoke.rateOverTime = 40.0f;
  smoke.startLifetime = {1.0f, 1.8f};
  smoke.startSpeed = {0.0f, 0.3f};
  smoke.startSize = {0.4f, 0.8f};
  smoke.startColor = {Color(0.85f, 0.85f, 0.85f, 0.6f), Color(0.65f, 0.65f, 0.65f, 0.5f)};
  smoke.simulationSpace = ParticleSystem::SimulationSpace::World;
  smoke.sizeOverLifetimeEnabled = true;
  // The factor grows from 0.5 to 2.2 over a puff's life, so one that starts at size 0.8 goes from
  // 0.4 to about 1.76 as it thins out.
  smoke.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 2.2f);
  smoke.colorOverLifetimeEnabled = true;
  smoke.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});

  auto& motor = go.AddComponent<engine::AudioSource>();
  motor.clip = AircraftSounds::MissileMotor();
  motor.loop = true;
  motor.pitch = 0.4f;
  motor.volume = 0.7f;

  auto& missile = go.AddComponent<ControllableMissile>();
  // As strong as the bomb's blast, so what it hits flies apart and does not just crack.
  missile.BlastRadius = 5.0f;
  missile.ExplosionForce = 500.0f;
  missile._disintegrateRadius = 1.0f;
  missile._blastPsTemplate = WeaponBuild::Effect("GuidedMissileBlast");
  // Debris is optional: if no such template is found, the field keeps its default.
  if (GameObject* debris = engine::Templates::Find("BlastDebris")) missile._debrisPsTemplate = debris->GetComponent<GfxEffect>();
  // It does not blow itself about.
  missile._blastHitLayerMask = engine::Physics::AllLayers & ~Layers::Mask(Layers::CarIgnored);
  missile._blastSound = AircraftSounds::GuidedMissileBlast();
  return go;
}

// The missile is fetched by name while this object is being built, so it has to be available
// before.
GameObject& ControllableMissileTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("ControllableMissile");
  auto& fire = go.AddComponent<ControllableFire>();
  fire.controllable = &engine::Templates::Get("GuidedMissile");
  fire._fireCoolDownTime = 1.0f;
  return go;
}

}  // namespace AircraftWeapons
