#include "content/weapons/aircraft/SteeredAircraft.h"

#include <cmath>
#include <memory>

#include "content/art/MeshShapes.h"
#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponBuild.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/aircraft/SteeredAircraftSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Color.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/Layers.h"
#include "game/weapons/aircraft/Chinook.h"
#include "game/weapons/aircraft/ChinookCrane.h"
#include "game/weapons/aircraft/CraneEnd.h"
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
  auto m = std::make_shared<engine::Mesh>();
  namespace M = MeshShapes;
  M::AddBox(*m, {0.3f, 0.0f, 0.0f}, {7.6f, 1.9f, 2.1f}, Drab, DrabBelly);
  M::AddBox(*m, {-3.75f, -0.15f, 0.0f}, {0.9f, 1.5f, 1.9f}, Drab, DrabBelly);
  M::AddBox(*m, {-4.3f, -0.3f, 0.0f}, {0.5f, 1.0f, 1.6f}, Drab, DrabBelly);
  // Cockpit glazing on the nose and a row of round-ish cabin windows down the side.
  M::AddBox(*m, {-3.9f, 0.35f, 0.0f}, {0.9f, 0.55f, 1.95f}, Glazing, Glazing);
  for (int i = 0; i < 6; ++i)
    M::AddBox(*m, {-2.2f + 0.85f * static_cast<float>(i), 0.35f, 0.0f}, {0.38f, 0.38f, 2.14f}, Glazing, Glazing);
  // Front pylon low over the cockpit, rear pylon tall over the ramp.
  M::AddBox(*m, {-2.9f, 1.15f, 0.0f}, {1.4f, 0.45f, 0.9f}, DrabDark, DrabDark);
  M::AddBox(*m, {3.3f, 1.35f, 0.0f}, {2.2f, 0.85f, 1.1f}, DrabDark, DrabDark);
  M::AddBox(*m, {4.1f, 0.6f, 0.0f}, {1.6f, 1.3f, 1.7f}, Drab, DrabBelly);
  // Fuel pods along the lower sides.
  for (float z : {-1.15f, 1.15f}) M::AddBox(*m, {0.2f, -0.65f, z}, {4.2f, 0.6f, 0.35f}, DrabDark, DrabDark);
  // Undercarriage.
  for (float x : {-2.8f, 2.6f})
    for (float z : {-0.8f, 0.8f}) {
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
    const float a = 2.0943951f * static_cast<float>(i);
    const Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
    // Each blade as a row of short boxes, so its length turns with the rotor.
    for (int s = 0; s < 6; ++s) {
      const float d = radius * (static_cast<float>(s) + 0.5f) / 6.0f;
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
  MeshShapes::AddBox(*m, {0.08f, -0.3f, 0.0f}, {0.3f, 0.08f, 0.1f}, Steel, Steel);
  MeshShapes::AddBox(*m, {0.2f, -0.22f, 0.0f}, {0.08f, 0.2f, 0.1f}, Steel, Steel);
  return CityMeshes::Finish(m);
}

}  // namespace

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
  joint.SetAnchor(Vec3{0.0f});
  joint.SetSwing1Limit(60.0f);
  joint.SetSwing2Limit(60.0f);
  return go;
}

GameObject& CraneHookTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("CraneHook");
  go.SetLayer(Layers::CarIgnored);
  WeaponBuild::AddMesh(go, HookMesh());
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(0.3f);
  body.SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
  go.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
  go.AddComponent<CraneEnd>();
  return go;
}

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
  point.transform().SetLocalPosition({0.0f, -1.25f, 0.0f});
  point.transform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
  auto& rope = point.AddComponent<engine::LineRenderer>();
  rope.useWorldSpace = true;
  rope.SetWidth(0.09f, 0.09f);
  rope.SetColors(Color::FromHex(0x2A2622), Color::FromHex(0x3D3731));
  auto& winch = point.AddComponent<engine::AudioSource>();
  winch.clip = SteeredAircraftSounds::CraneWinch();
  winch.loop = true;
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
  crane.mask = Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::BuildingBlock, Layers::Ground, Layers::Car,
                            Layers::BlockPart, Layers::Balloon, Layers::Burning, Layers::Plane);
  chinook.crane = &crane;
  return go;
}

GameObject& ChinookFireTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("Chinook");
  auto& fire = go.AddComponent<ControllableFire>();
  fire.controllable = &engine::Templates::Get("ChinookHelicopter");
  fire._fireCoolDownTime = 1.0f;
  return go;
}

GameObject& AddHelicopterGoal(engine::Scene& store, GameObject& city, float centreX, float centreY, float width,
                              float height) {
  GameObject& goal = store.CreateObject("HelicopterGoal", &city.transform());
  goal.SetLayer(Layers::HelicopterGoal);
  goal.transform().SetLocalPosition({centreX, centreY, 0.0f});
  auto& box = goal.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({width, height, 12.0f});
  return goal;
}

}  // namespace SteeredAircraft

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
}
