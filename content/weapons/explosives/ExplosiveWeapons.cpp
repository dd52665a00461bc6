/*
 * Builds the templates for the bombs that are thrown or dropped and for the volcano's fireball,
 * and registers them with their effects, sounds, menu entries and demos. Four of the weapons share
 * one Bomb component and differ in mesh, body and tuning values; the cluster bomb and the fireball
 * have components of their own. Templates refer to each other by name: a blast or bomblet is
 * registered as a part in DeclareExplosiveWeapons, and the weapon's template looks it up under the
 * same string. A rename therefore has to be made in both places.
 */
#include "content/weapons/explosives/ExplosiveWeapons.h"

#include <memory>
#include <string>

#include "content/weapons/WeaponBuild.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/explosives/ExplosiveEffects.h"
#include "content/weapons/explosives/ExplosiveSounds.h"
#include "engine/base/Color.h"
#include "engine/base/Mesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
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
using engine::Scene;
using namespace WeaponBuild;

// What differs between bombs before tuning. The body's radius is given separately from the mesh,
// so resizing a casing does not resize its body; change both together.
struct BombLook {
  std::shared_ptr<engine::Mesh> mesh;
  float radius;
};

// Creates the object with its mesh and body first and adds the Bomb last, returning the component
// so that each template can go on to set its fields. The scene creates the object and the caller
// gets only a reference. Each body starts with the same 1.0 weight.
Bomb& BombObject(Scene& store, const std::string& name, const BombLook& look) {
  GameObject& go = store.CreateObject(name);
  AddMesh(go, look.mesh);
  AddBody(go, look.radius, 1.0f);
  return go.AddComponent<Bomb>();
}

GameObject& BombBlast(Scene& s) { return ExplosiveEffects::BlastEffect(s, "BombBlast", 1.0f, 4.0f); }
GameObject& BombletBlast(Scene& s) { return ExplosiveEffects::BlastEffect(s, "BombletBlast", 0.5f, 3.0f); }
GameObject& MeteorBlast(Scene& s) { return ExplosiveEffects::BlastEffect(s, "MeteorBlast", 1.6f, 5.0f); }

/// A small bomb in an olive casing, trailing smoke.
GameObject& BombTemplate(Scene& s) {
  Bomb& b = BombObject(s, "Bomb", {Casing(1.4f, 0.5f, Color::FromHex(0x3F4A3C), Color::FromHex(0xD9B23C),
                                          Color::FromHex(0x2C332A)), 0.4f});
  SmokeTrail(s, b.gameObject(), 1.0f);
  b._projectileSpeed = 80.0f;
  // Blast forces throw pieces as high and as far at the city's -4 gravity as they did
  // when they were tuned under -9.81: the push scales with the square root of gravity.
  b._explosionForce = 575.0f;
  b._blastRadius = 6.0f;
  b._shakeAmount = 0.35f;
  b._fireCoolDownTime = 1.0f;
  b._disintegrateRadius = 1.5f;
  // These names must match the ones registered in the parts lists below.
  b._blastPsTemplate = Effect("BombBlast");
  b._debrisPsTemplate = Effect("BlastDebris");
  b._explosion = ExplosiveSounds::BombExplosion();
  return b.gameObject();
}

/// The big grey bomb: a wide blast that darkens the sky.
GameObject& NukeTemplate(Scene& s) {
  Bomb& b = BombObject(s, "Nuke", {Casing(2.4f, 0.9f, Color::FromHex(0x8E969C), Color::FromHex(0xF2C14E),
                                          Color::FromHex(0x5B6770)), 0.6f});
  SmokeTrail(s, b.gameObject(), 1.6f);
  b._projectileSpeed = 60.0f;
  // By the square-root rule used for the Bomb, sqrt(4 / 9.81) is about 0.64, so 1900 here equals a
  // push of roughly 2975 under -9.81.
  b._explosionForce = 1900.0f;
  b._blastRadius = 18.0f;
  // Only the nuke sets this and _lightIntensity; the other bombs here keep the component's
  // defaults.
  b._changeSky = true;
  b._shakeAmount = 1.5f;
  b._fireCoolDownTime = 4.0f;
  // Nearly four fifths of the blast radius (14 of 18), where the Bomb and the Meteor use a
  // quarter.
  b._disintegrateRadius = 14.0f;
  b._lightIntensity = 3.0f;
  b._blastPsTemplate = Effect("NukeBlast");
  b._debrisPsTemplate = Effect("BlastDebris");
  b._explosion = ExplosiveSounds::NukeExplosion();
  return b.gameObject();
}

/// A heavy faceted rock with a burning trail.
GameObject& MeteorTemplate(Scene& s) {
  Bomb& b = BombObject(s, "Meteor", {FacetedBall(1.1f, 7, 5, Color::FromHex(0x5A4A40), Color::FromHex(0x3A302B)), 1.0f});
  // Replaces the 1.0 that BombObject gave the body, so it has to come after that call, which also
  // adds the Rigidbody used here unchecked.
  b.gameObject().GetComponent<engine::Rigidbody>()->SetMass(4.0f);
  // The ribbon sits on a child object so that the Bomb can be handed it separately through _trail.
  // At 40 units a second, 1.2 seconds of trail is about 48 units long.
  GameObject& trail = s.CreateObject("Trail", &b.transform());
  auto& tr = trail.AddComponent<engine::TrailRenderer>();
  tr.time = 1.2f;
  tr.startWidth = 1.8f;
  tr.endWidth = 0.1f;
  tr.startColor = Color(1.0f, 0.7f, 0.25f, 0.95f);
  tr.endColor = Color(0.6f, 0.2f, 0.05f, 0.0f);
  SmokeTrail(s, b.gameObject(), 2.0f);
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
  b._explosion = ExplosiveSounds::MeteorImpact();
  return b.gameObject();
}

/// One of the cluster bomb's bomblets: a small bomb that only drops.
GameObject& BombletTemplate(Scene& s) {
  Bomb& b = BombObject(s, "Bomblet", {Casing(0.6f, 0.3f, Color::FromHex(0x6B5B3A), Color::FromHex(0xE8743B),
                                             Color::FromHex(0x3C3424)), 0.25f});
  // With no launch speed of its own, the fall is left to gravity.
  b._projectileSpeed = 0.0f;
  b._explosionForce = 190.0f;
  b._blastRadius = 4.0f;
  b._shakeAmount = 0.08f;
  b._blastPsTemplate = Effect("BombletBlast");
  b._explosion = ExplosiveSounds::BombletPop();
  return b.gameObject();
}

/// A canister that opens into a dozen bomblets.
GameObject& ClusterBombTemplate(Scene& s) {
  GameObject& go = s.CreateObject("ClusterBomb");
  AddMesh(go, Casing(2.0f, 0.8f, Color::FromHex(0x4A5560), Color::FromHex(0xE8743B), Color::FromHex(0x2F3A40)));
  AddBody(go, 0.5f, 2.0f);
  SmokeTrail(s, go, 1.2f);
  auto& c = go.AddComponent<Clusterbomb>();
  // Holds the Bomb component of the Bomblet template, so that template must carry one. The
  // canister sets no blast or sound itself; the bomblets bring theirs.
  c._bombObject = engine::Templates::Get("Bomblet").GetComponent<Bomb>();
  c._bombsToSpawn = 12;
  c._fireCoolDownTime = 4.0f;
  return go;
}

/// A glowing ball of rock; it burns out after a while.
GameObject& FireballTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Fireball");
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = FacetedBall(0.5f, 6, 4, Color(1.0f, 0.6f, 0.15f), Color(1.0f, 0.3f, 0.05f));
  r.SetSharedMaterial(Lit());
  // Heavy enough that one falling from the volcano's sky breaks the storey it lands on.
  AddBody(go, 0.5f, 6.0f);
  // The volcano throws 12 balls over 3 seconds, so with 8 seconds each the whole volley can be
  // alive at once.
  go.AddComponent<Fireball>()._aliveTime = 8.0f;
  return go;
}

}  // namespace

void DeclareExplosiveWeapons() {
  // BlastDebris is registered here alone in this family's list, yet the Nuke and the Meteor look
  // it up too; dropping it from this entry would affect all three.
  WeaponRegistry::Declare({
      .weapon = {"Bomb", BombTemplate},
      .parts = {{"BombBlast", BombBlast}, {"BlastDebris", ExplosiveEffects::BlastDebris}},
      .sounds = {ExplosiveSounds::BombExplosion},
      .menu = {"Explosives", 0, "Bomb"},
      .settingsRecord = "BombSettings",
  });

  WeaponRegistry::Declare({
      .weapon = {"Nuke", NukeTemplate},
      .parts = {{"NukeBlast", ExplosiveEffects::NukeEffect}},
      .sounds = {ExplosiveSounds::NukeExplosion},
      .menu = {"Explosives", 1, "Nuke"},
      .settingsRecord = "NukeSettings",
      .demos = {{"nuke_city0.txt", "nuke"}},
  });

  WeaponRegistry::Declare({
      .weapon = {"Meteor", MeteorTemplate},
      .parts = {{"MeteorBlast", MeteorBlast}},
      .sounds = {ExplosiveSounds::MeteorImpact},
      .menu = {"Explosives", 2, "Meteor"},
      .settingsRecord = "MeteorSettings",
      .demos = {{"meteors_coast.txt", "meteors"}},
  });

  WeaponRegistry::Declare({
      .weapon = {"ClusterBomb", ClusterBombTemplate},
      .parts = {{"Bomblet", BombletTemplate}, {"BombletBlast", BombletBlast}},
      .sounds = {ExplosiveSounds::BombletPop},
      .menu = {"Explosives", 3, "ClusterBomb"},
      .settingsRecord = "ClusterBombSettings",
      .demos = {{"cluster_downtown.txt", "cluster"}, {"customise_cluster.txt", "customise_cluster"}},
  });

  // The volcano's fireball: not in the menu, the ground throws it.
  WeaponRegistry::Declare({.weapon = {"Fireball", FireballTemplate}});
}
