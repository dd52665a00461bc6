/*
 * Builds a surface-to-air missile site out of box meshes, along with the missile it fires and the
 * blasts of both. AddSAMSite registers the templates, then nests the parts: the turntable sits on
 * the base, the launcher on the turntable and the spawn point on the launcher, so turning one
 * carries the rest along. Last it attaches a SAMSite and hands it those parts, the missile
 * template, the effect and the sounds. Offsets are local to the parent part, and the launcher and
 * missile both point along +z.
 */
#include "content/weapons/aircraft/AirDefence.h"

#include <cmath>
#include <memory>

#include "content/art/MeshShapes.h"
#include "content/weapons/WeaponBuild.h"
#include "content/weapons/aircraft/AircraftSounds.h"
#include "content/weapons/explosives/ExplosiveEffects.h"
#include "engine/base/Color.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/airdefence/SAMMissile.h"
#include "game/airdefence/SAMSite.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"

namespace AirDefence {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

const Color Olive = Color::FromHex(0x5B6B3A), OliveDark = Color::FromHex(0x3F4A28), Sand = Color::FromHex(0xC8B27D),
            SandDark = Color::FromHex(0xA48F5E), Steel = Color::FromHex(0x6E747A), White = Color::FromHex(0xF1F1EC),
            Red = Color::FromHex(0xC8102E);

// Sizes the collider and the pad's footprint, and half its height lifts the site and places the
// turntable. The heights inside BaseMesh are fixed numbers that assume 0.7, so change them
// together.
constexpr Vec3 BaseSize{1.8f, 0.7f, 1.8f};

/// The missile along +z: a white body, a red nose, four fins and a dark nozzle.
std::shared_ptr<engine::Mesh> MissileMesh() {
  auto m = std::make_shared<engine::Mesh>();
  MeshShapes::AddBox(*m, {0.0f, 0.0f, 0.0f}, {0.16f, 0.16f, 1.1f}, White, Color::FromHex(0xD8D8D2));
  // Nose and tip each start slightly inside the part behind: the body ends at 0.55, the nose runs
  // from 0.54 to 0.70 and the tip from 0.68 to 0.76.
  MeshShapes::AddBox(*m, {0.0f, 0.0f, 0.62f}, {0.12f, 0.12f, 0.16f}, Red, Red);
  MeshShapes::AddBox(*m, {0.0f, 0.0f, 0.72f}, {0.07f, 0.07f, 0.08f}, Red, Red);
  MeshShapes::AddBox(*m, {0.0f, 0.0f, -0.42f}, {0.5f, 0.03f, 0.2f}, Red, Red);
  MeshShapes::AddBox(*m, {0.0f, 0.0f, -0.42f}, {0.03f, 0.5f, 0.2f}, Red, Red);
  MeshShapes::AddBox(*m, {0.0f, 0.0f, -0.6f}, {0.12f, 0.12f, 0.08f}, Color::FromHex(0x303030), Color::FromHex(0x303030));
  return m;
}

/// The base: a low concrete pad ringed with sandbags.
std::shared_ptr<engine::Mesh> BaseMesh() {
  auto m = std::make_shared<engine::Mesh>();
  // The mesh is centred on the site's origin, 0.35 above the ground. The pad spans -0.35 to -0.05,
  // so its underside rests exactly on the ground.
  MeshShapes::AddBox(*m, {0.0f, -0.2f, 0.0f}, {BaseSize.x, 0.3f, BaseSize.z}, Color::FromHex(0x8C8C86), Color::FromHex(0x6E6E69));
  // Ten bags, one each 36 degrees. The even count lets the two shades alternate all the way round
  // without a matching pair where the ring closes.
  for (int i = 0; i < 10; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
    const Color c = i % 2 ? Sand : SandDark;
    MeshShapes::AddBox(*m, {std::cos(a) * 0.78f, 0.12f, std::sin(a) * 0.78f}, {0.46f, 0.32f, 0.34f}, c, c);
  }
  // The post's top at 0.4 reaches into the turntable's drum, whose underside is at 0.345, so no
  // gap shows.
  MeshShapes::AddBox(*m, {0.0f, 0.2f, 0.0f}, {0.5f, 0.4f, 0.5f}, Steel, Color::FromHex(0x50555A));
  return m;
}

/// The turntable: a drum with a radar dish at its back.
std::shared_ptr<engine::Mesh> TurntableMesh() {
  auto m = std::make_shared<engine::Mesh>();
  MeshShapes::AddBox(*m, {0.0f, 0.0f, 0.0f}, {0.9f, 0.25f, 0.9f}, Olive, OliveDark);
  // The two uprights end at 0.575, inside the launcher's cross-beam, which AddSAMSite hangs at
  // 0.6.
  MeshShapes::AddBox(*m, {-0.25f, 0.35f, 0.0f}, {0.14f, 0.45f, 0.14f}, OliveDark, OliveDark);
  MeshShapes::AddBox(*m, {0.25f, 0.35f, 0.0f}, {0.14f, 0.45f, 0.14f}, OliveDark, OliveDark);
  MeshShapes::AddBox(*m, {0.0f, 0.45f, -0.45f}, {0.06f, 0.5f, 0.06f}, Steel, Steel);
  MeshShapes::AddBox(*m, {0.0f, 0.75f, -0.5f}, {0.55f, 0.35f, 0.05f}, Color::FromHex(0xD0D4D8), Steel);
  return m;
}

/// The launcher: two rails with a missile on each, along +z.
std::shared_ptr<engine::Mesh> LauncherMesh() {
  auto m = std::make_shared<engine::Mesh>();
  MeshShapes::AddBox(*m, {0.0f, 0.0f, 0.0f}, {0.5f, 0.12f, 0.3f}, Olive, OliveDark);
  // These missiles are part of the launcher's mesh; the one that flies is a separate object made
  // from the "SAMMissile" template.
  for (float side : {-0.2f, 0.2f}) {
    MeshShapes::AddBox(*m, {side, 0.1f, 0.2f}, {0.14f, 0.1f, 1.6f}, Olive, OliveDark);
    MeshShapes::AddBox(*m, {side, 0.23f, 0.25f}, {0.12f, 0.12f, 1.2f}, White, Color::FromHex(0xD8D8D2));
    MeshShapes::AddBox(*m, {side, 0.23f, 0.9f}, {0.09f, 0.09f, 0.14f}, Red, Red);
  }
  return m;
}

GameObject& Part(engine::Scene& store, const char* name, GameObject& parent, std::shared_ptr<engine::Mesh> mesh,
                 const Vec3& localPosition) {
  GameObject& go = store.CreateObject(name, &parent.transform());
  // The layer is set on each part as it is made, matching the site's own.
  go.SetLayer(Layers::SAMSite);
  go.transform().SetLocalPosition(localPosition);
  WeaponBuild::AddMesh(go, std::move(mesh));
  return go;
}

}  // namespace

GameObject& SAMMissileBlast(engine::Scene& store) { return ExplosiveEffects::BlastEffect(store, "SAMMissileBlast", 0.5f, 3.0f); }

GameObject& SAMSiteBlast(engine::Scene& store) { return ExplosiveEffects::BlastEffect(store, "SAMSiteBlast", 0.9f, 4.0f); }

GameObject& SAMMissileTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("SAMMissile");
  go.SetLayer(Layers::Default);
  WeaponBuild::AddMesh(go, MissileMesh());
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(1.0f);
  // Without gravity the missile doesn't sink off its course.
  body.SetUseGravity(false);
  body.SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
  go.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
  WeaponBuild::SmokeTrail(store, go, 0.6f);
  auto& missile = go.AddComponent<SAMMissile>();
  missile._explosionForce = 300.0f;
  missile._blastRadius = 3.0f;
  missile._shakeAmount = 1.0f;
  missile._explosion = AircraftSounds::SamExplosion();
  missile._blastPsTemplate = WeaponBuild::Effect("SAMMissileBlast");
  // This effect is not registered by RegisterTemplates, so it is treated as optional: if Find
  // gives null, the missile keeps its default debris setting.
  if (GameObject* debris = engine::Templates::Find("BlastDebris")) missile._debrisPsTemplate = debris->GetComponent<GfxEffect>();
  return go;
}

void RegisterTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Templates::Register("SAMMissileBlast", SAMMissileBlast);
  engine::Templates::Register("SAMSiteBlast", SAMSiteBlast);
  engine::Templates::Register("SAMMissile", SAMMissileTemplate);
}

GameObject& AddSAMSite(engine::Scene& store, GameObject& city, const Vec3& at) {
  // Must come first, as the site below looks up "SAMMissile" and "SAMSiteBlast" by name. Repeated
  // calls for further sites return at once.
  RegisterTemplates();
  GameObject& site = store.CreateObject("SAMSite", &city.transform());
  site.SetLayer(Layers::SAMSite);
  // `at` is on the ground but the base is centred on its origin, hence the lift by half its
  // height, 0.35.
  site.transform().SetLocalPosition(at + Vec3{0.0f, BaseSize.y * 0.5f, 0.0f});
  WeaponBuild::AddMesh(site, BaseMesh());
  site.AddComponent<engine::BoxCollider>().SetSize(BaseSize);
  GameObject& rot = Part(store, "Rot", site, TurntableMesh(), {0.0f, BaseSize.y * 0.5f + 0.12f, 0.0f});
  GameObject& turret = Part(store, "Turret", rot, LauncherMesh(), {0.0f, 0.6f, 0.0f});
  // Raised 40 degrees while it sweeps.
  turret.transform().SetLocalRotation(engine::Euler(-40.0f, 0.0f, 0.0f));
  // Sits between the rails and past their ends at z = 1.0, clear of the launcher. With the 40
  // degree tilt it lies about 1.03 above the launcher's pivot, some 2.45 above the ground.
  GameObject& spawn = store.CreateObject("SpawnPos", &turret.transform());
  spawn.transform().SetLocalPosition({0.0f, 0.25f, 1.3f});

  auto& s = site.AddComponent<SAMSite>();
  s.rot = &rot;
  s.turret = &turret;
  s.spawnPos = &spawn;
  // Refers to the component on the template, the pattern for the missiles this site fires.
  s.samMissile = engine::Templates::Get("SAMMissile").GetComponent<SAMMissile>();
  s._blastPsTemplate = WeaponBuild::Effect("SAMSiteBlast");
  s._explosion = AircraftSounds::SamSiteExplosion();
  s.fireSound = AircraftSounds::SamLaunch();
  return site;
}

}  // namespace AirDefence
