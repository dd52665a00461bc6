/*
 * Builds the saucer and the bomber in code, with their shots, blasts and wreckage, and declares
 * the aircraft weapons to the WeaponRegistry. Each template function creates an object in the
 * given store scene, adds meshes, colliders and bodies, and fills in the fields of its game
 * component. Templates refer to each other by name through engine::Templates, so a shot's effect
 * must be registered before the shot is built, and the shot before the craft that fires it.
 * DeclareAircraftWeapons lists these functions, the sounds and the menu places, and also names
 * builders that other headers provide.
 */
#include "content/weapons/aircraft/AircraftWeapons.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/art/MeshShapes.h"
#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponBuild.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/aircraft/AircraftSounds.h"
#include "content/weapons/aircraft/AttackJet.h"
#include "content/weapons/aircraft/CraftShapes.h"
#include "content/weapons/aircraft/GuidedMissile.h"
#include "content/weapons/aircraft/JumpJet.h"
#include "content/weapons/aircraft/SteeredAircraft.h"
#include "engine/base/Color.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/weapons/aircraft/BomberPlane.h"
#include "game/weapons/aircraft/UFO.h"
#include "game/weapons/explosives/Bomb.h"
#include "game/weapons/aircraft/UFOBlast.h"
#include "game/weapons/aircraft/UFOShip.h"
#include "game/weapons/aircraft/UfoDestroyed.h"

namespace AircraftWeapons {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

// These colours are shared between the whole saucer, its wreckage, its bolt and the blasts, so
// changing one here keeps them matching.
const Color HullTop = Color::FromHex(0xB8C4CE), HullRim = Color::FromHex(0xE4EAEF), HullBelow = Color::FromHex(0x5E6B78),
            Glass = Color::FromHex(0x7CF2C8), Glow = Color::FromHex(0x9DFF6A);

}  // namespace

// Turns a profile around the y axis and appends the surface to `m`. Each ring is a radius and a
// height, and band r colours the strip between rings r and r + 1; the last band is repeated when
// there are fewer bands than strips. Fewer than two rings add nothing, but `bands` must hold at
// least one colour. A radius of 0 closes the shape, and any other end ring leaves an open edge.
void AddLathe(engine::Mesh& m, const std::vector<std::pair<float, float>>& rings, const std::vector<Color>& bands,
              int slices, float yOffset) {
  // An index equal to `slices` is a full turn, which lands back on slice 0 and closes the surface.
  auto at = [&](size_t ring, int i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(slices);
    return Vec3{rings[ring].first * std::cos(a), rings[ring].second + yOffset, rings[ring].first * std::sin(a)};
  };
  // Numbers the triangles as input to the shade hash. It restarts with each call, so the same
  // profile gets the same pattern of shades every time.
  unsigned k = 0;
  auto tri = [&](const Vec3& p, const Vec3& q, const Vec3& r, const Color& c) {
    // Taken before the vertices go in, so the indices stay right when the mesh already holds other
    // shapes. No vertex is shared between triangles, which lets each face keep one flat colour.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const Color shade = Color::Lerp(c, Color(0.0f, 0.0f, 0.0f), CityMeshes::Hash01(++k, 7u) * 0.12f);
    for (const Vec3& v : {p, q, r}) {
      m.vertices.push_back(v);
      m.colors.push_back(shade);
    }
    m.Triangles().insert(m.Triangles().end(), {base, base + 1, base + 2});
  };
  // Writing r + 1 on the left avoids subtracting from an unsigned size, which would wrap round for
  // an empty list. The saucer's 7 rings and 14 slices give 6 x 14 x 2 = 168 triangles.
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (int i = 0; i < slices; ++i) {
      const Color& c = bands[std::min(r, bands.size() - 1)];
      // Each patch of a strip is cut into two triangles; where one ring has radius 0, one of the
      // pair shrinks to nothing. The order of the rings sets the winding, so reversing a profile
      // turns its faces over.
      tri(at(r, i), at(r + 1, i), at(r + 1, i + 1), c);
      tri(at(r, i), at(r + 1, i + 1), at(r, i + 1), c);
    }
}

namespace {

/// The saucer's hull: a flat lens with a bright rim, a dark belly and a glass dome.
std::shared_ptr<engine::Mesh> HullMesh() {
  auto m = std::make_shared<engine::Mesh>();
  AddLathe(*m, {{0.0f, -0.35f}, {0.9f, -0.32f}, {2.0f, -0.1f}, {2.2f, 0.0f}, {2.0f, 0.12f}, {1.0f, 0.32f}, {0.0f, 0.36f}},
           {HullBelow, HullBelow, HullRim, HullRim, HullTop, HullTop}, 14);
  // The dome is open at the bottom. Its lowest ring, at height 0.3, sits just under the hull's
  // skin, which is at about 0.32 at that radius, so the edge stays hidden.
  AddLathe(*m, {{0.95f, 0.3f}, {0.85f, 0.65f}, {0.55f, 0.92f}, {0.0f, 1.02f}}, {Glass, Glass, Color::FromHex(0xBFFFE8)}, 10);
  // The green emitter under the belly.
  AddLathe(*m, {{0.5f, -0.33f}, {0.35f, -0.5f}, {0.0f, -0.55f}}, {Glow, Glow}, 8);
  return CityMeshes::Finish(m);
}

/// A ring of light pods around the rim.
std::shared_ptr<engine::Mesh> LightRing(float radius, float y, const Color& a, const Color& b, int count) {
  auto m = std::make_shared<engine::Mesh>();
  for (int i = 0; i < count; ++i) {
    const float ang = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    // Colours alternate by index, so an even count is needed to keep two equal pods from meeting
    // where the ring closes; the callers use 10 and 6.
    const Color& c = i % 2 ? a : b;
    MeshShapes::AddBox(*m, {radius * std::cos(ang), y, radius * std::sin(ang)}, {0.22f, 0.14f, 0.22f}, c, c);
  }
  return CityMeshes::Finish(m);
}

// Makes an empty child that only holds a pose. Position and angles are local, so the marker
// follows its parent.
GameObject& Marker(engine::Scene& store, const char* name, GameObject& parent, const Vec3& at, const Vec3& euler) {
  GameObject& go = store.CreateObject(name, &parent.transform());
  go.transform().SetLocalPosition(at);
  go.transform().SetLocalRotation(engine::Euler(euler));
  return go;
}

// Switches a particle system to the shared additive material, so that overlapping particles
// brighten. It returns the same system and can wrap a Burst call; the smoke is left out because it
// has to look dark.
ParticleSystem& Glowing(ParticleSystem& ps) {
  ps.SetSharedMaterial(WeaponBuild::Additive());
  return ps;
}

}  // namespace

// Flash and ring glow, while the smoke keeps the material it got from Burst.
GameObject& UFOBlastEffect(engine::Scene& store) {
  GameObject& go = store.CreateObject("UFOBlastEffect");
  Glowing(WeaponBuild::Burst(store, go, "Flash", 24, {0.3f, 0.6f}, {3.0f, 8.0f}, {1.2f, 2.6f}, Glow, Color::FromHex(0x2EE59D)));
  ParticleSystem& ring = Glowing(WeaponBuild::Burst(store, go, "Ring", 30, {0.4f, 0.8f}, {7.0f, 10.0f}, {0.3f, 0.6f},
                                                    Color::FromHex(0xE9FFB0), Glow));
  // Particles leave a small sphere in all directions at nearly equal speeds, so they spread as a
  // shell around the hit.
  ring.shape = ParticleSystem::ShapeType::Sphere;
  ring.radius = 0.3f;
  ParticleSystem& smoke = WeaponBuild::Burst(store, go, "Smoke", 14, {1.2f, 2.5f}, {1.0f, 3.0f}, {1.6f, 3.2f},
                                             Color(0.3f, 0.32f, 0.3f, 0.8f), Color(0.45f, 0.5f, 0.45f, 0.7f));
  smoke.gravityModifier = -0.08f;
  // Three seconds outlast the longest smoke particle at 2.5 s; a longer smoke needs a longer time
  // here, or it is cut off.
  go.AddComponent<GfxEffect>()._timeBeforeRecycle = 3.0f;
  return go;
}

// The saucer's shot: a physical ball with a glowing trail, whose UFOBlast component holds the
// force, the radius and the effects of the hit.
GameObject& UFOBlastTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("UFOBlast");
  go.SetLayer(Layers::CarIgnored);
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(1.0f);
  // The ball has a radius of only 0.3, so at speed it could step right over a thin collider
  // between two physics steps; continuous detection catches that.
  body.SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
  go.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
  WeaponBuild::AddMesh(go, WeaponBuild::FacetedBall(0.3f, 6, 4, Glow, Color::FromHex(0xE9FFB0)));
  GameObject& trail = store.CreateObject("Trail", &go.transform());
  auto& ps = trail.AddComponent<ParticleSystem>();
  ps.rateOverTime = 40.0f;
  ps.startLifetime = {0.2f, 0.4f};
  ps.startSpeed = {0.0f, 0.3f};
  ps.startSize = {0.4f, 0.7f};
  ps.startColor = {Glow, Color::FromHex(0x2EE59D)};
  // In world space the particles stay where they were emitted and form a trail; in local space
  // they would travel along with the bolt.
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.colorOverLifetimeEnabled = true;
  // The colour keys are white throughout, so the start colour is kept and only the alpha runs from
  // 1 to 0.
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  Glowing(ps);
  auto& bolt = go.AddComponent<UFOBlast>();
  bolt._explosionForce = 700.0f;
  bolt._blastRadius = 6.0f;
  bolt._explosion = AircraftSounds::UfoBoltBlast();
  bolt._blastPsTemplate = WeaponBuild::Effect("UFOBlastEffect");
  // Find may come back with null, in which case the debris field simply stays unset.
  if (GameObject* debris = engine::Templates::Find("BlastDebris")) bolt._debrisPsTemplate = debris->GetComponent<GfxEffect>();
  return go;
}

// The burst saucer as six loose parts at most would be hard to tell from its meshes, so note the
// split: four hull quarters and a dome have bodies, while the flash is only particles.
GameObject& UfoDestroyedTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("UfoDestroyed");
  // The hull in four quarters, the dome and the belly light, each a body of its own.
  auto quarter = [&](int i) {
    auto m = std::make_shared<engine::Mesh>();
    // Each quarter starts a further 90 degrees round. Its three boxes sit about 15, 45 and 75
    // degrees into it, at radius 1.3.
    const float a0 = 1.5707963f * static_cast<float>(i);
    for (int s = 0; s < 3; ++s) {
      const float a = a0 + 0.5236f * static_cast<float>(s) + 0.26f;
      MeshShapes::AddBox(*m, {1.3f * std::cos(a), 0.0f, 1.3f * std::sin(a)}, {0.9f, 0.3f, 0.9f}, HullRim, HullBelow);
    }
    return CityMeshes::Finish(m);
  };
  for (int i = 0; i < 4; ++i) {
    GameObject& piece = store.CreateObject("HullPiece", &go.transform());
    piece.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    WeaponBuild::AddMesh(piece, quarter(i));
    // Adding 0.785, an eighth of a turn, gives the middle of the quarter. The piece is then moved
    // 0.4 outwards along it, so piece 0 goes to about (0.28, 0, 0.28).
    const float a = 1.5707963f * static_cast<float>(i) + 0.785f;
    piece.transform().SetLocalPosition({0.4f * std::cos(a), 0.0f, 0.4f * std::sin(a)});
    piece.AddComponent<engine::BoxCollider>().SetSize({1.2f, 0.3f, 1.2f});
    auto& body = piece.AddComponent<engine::Rigidbody>();
    body.SetMass(2.0f);
  }
  GameObject& dome = store.CreateObject("Dome", &go.transform());
  dome.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  auto domeMesh = std::make_shared<engine::Mesh>();
  // The heights are relative to the dome object at 0.5, so the lowest ring lands at 0.3, where the
  // whole saucer's dome begins.
  AddLathe(*domeMesh, {{0.9f, -0.2f}, {0.8f, 0.15f}, {0.5f, 0.4f}, {0.0f, 0.5f}}, {Glass, Glass, Color::FromHex(0xBFFFE8)}, 10);
  WeaponBuild::AddMesh(dome, CityMeshes::Finish(domeMesh));
  dome.AddComponent<engine::SphereCollider>().SetRadius(0.6f);
  dome.AddComponent<engine::Rigidbody>().SetMass(1.0f);
  // Has to run after the quarters and the dome are made, as it only reaches children that exist by
  // then.
  for (engine::Transform* child : go.transform().Children()) child->gameObject().SetLayer(Layers::CarIgnored);
  Glowing(WeaponBuild::Burst(store, go, "Flash", 20, {0.2f, 0.5f}, {2.0f, 6.0f}, {1.0f, 2.2f}, Glow, Color(1.0f, 0.9f, 0.5f)));
  auto& fx = go.AddComponent<UfoDestroyed>();
  fx._timeBeforeRecycle = 6.0f;
  return go;
}

// Sparks are pulled down at one and a half times gravity while the smoke drifts up. It has no
// GfxEffect, and the saucer refers to it as a plain object.
GameObject& UfoDebrisTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("UfoDebris");
  ParticleSystem& sparks = Glowing(WeaponBuild::Burst(store, go, "Sparks", 40, {0.5f, 1.2f}, {4.0f, 11.0f}, {0.08f, 0.2f},
                                                      Color(1.0f, 0.95f, 0.6f), Glow));
  sparks.gravityModifier = 1.5f;
  ParticleSystem& smoke = WeaponBuild::Burst(store, go, "Smoke", 16, {1.5f, 3.0f}, {0.8f, 2.5f}, {1.5f, 3.0f},
                                             Color(0.2f, 0.22f, 0.25f, 0.85f), Color(0.4f, 0.42f, 0.45f, 0.7f));
  smoke.gravityModifier = -0.1f;
  return go;
}

// The root carries the UFO component and the pose markers, and the hull below it carries
// everything physical. Hull and markers are siblings, so moving the hull leaves its start, fire
// and end poses where they are.
GameObject& UFOTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("UFO");
  GameObject& hull = store.CreateObject("Hull", &go.transform());
  hull.SetLayer(Layers::Aircraft);
  WeaponBuild::AddMesh(hull, HullMesh());
  auto& box = hull.AddComponent<engine::BoxCollider>();
  // Slightly narrower than the rim, which is 4.4 across. It spans heights from -0.35 to 0.45, so
  // the upper part of the dome lies outside it.
  box.SetSize({4.2f, 0.8f, 4.2f});
  box.SetCenter({0.0f, 0.05f, 0.0f});
  auto& body = hull.AddComponent<engine::Rigidbody>();
  // A kinematic body is not pushed by forces or hits, so the hull keeps to the path it is given.
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  // The light rings are children of the hull, so they tilt and travel with it, but are objects of
  // their own and can turn separately.
  GameObject& left = store.CreateObject("LeftSpinner", &hull.transform());
  WeaponBuild::AddMesh(left, LightRing(1.9f, 0.06f, Color::FromHex(0xFFD23F), Color::FromHex(0xFF5D8F), 10));
  GameObject& right = store.CreateObject("RightSpinner", &hull.transform());
  WeaponBuild::AddMesh(right, LightRing(0.75f, -0.36f, Glow, Color::FromHex(0x4DD6FF), 6));
  auto& ship = hull.AddComponent<UFOShip>();

  // It comes in high and tilted, hovers level ten metres over the street, and leaves
  // climbing away to the left.
  GameObject& start = Marker(store, "StartPos", go, {0.0f, 22.0f, 0.0f}, {0.0f, 0.0f, 12.0f});
  GameObject& fire = Marker(store, "FirePos", go, {0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
  GameObject& end = Marker(store, "EndPos", go, {-45.0f, 26.0f, 0.0f}, {0.0f, 0.0f, -15.0f});
  // Only the position is copied; the tilt of the start marker is not applied here.
  hull.transform().SetLocalPosition(start.transform().LocalPosition());

  auto& ufo = go.AddComponent<UFO>();
  // The ship component sits on the hull, beside the collider, and needs this link to reach the UFO
  // component on the root.
  ship._ufo = &ufo;
  ufo._ufoMesh = &hull;
  ufo._startPos = &start;
  ufo._firePos = &fire;
  ufo._endPos = &end;
  ufo._leftSpinner = &left;
  ufo._rightSpinner = &right;
  // UFOBlast, UfoDestroyed and UfoDebris are looked up by the names they are declared under, so a
  // rename has to be made in both places.
  ufo._ufoBlast = engine::Templates::Get("UFOBlast").GetComponent<UFOBlast>();
  ufo._shootSound = AircraftSounds::UfoShoot();
  ufo._ufoDestroyedVisualEffect = engine::Templates::Get("UfoDestroyed").GetComponent<UfoDestroyed>();
  ufo._ufoDestroyedDebrisEffect = &engine::Templates::Get("UfoDebris");
  ufo._ufoDestroyedSoundEffect = AircraftSounds::UfoBurst();
  ufo._shootTimer = 1.0f;
  ufo._shootTimerMax = 0.0f;
  ufo._fireCoolDownTime = 2.0f;
  ufo._skyColour = Color(0.3f, 1.0f, 0.5f, 1.0f);
  return go;
}

namespace {

const Color Olive = Color::FromHex(0x5C6B3C), OliveDark = Color::FromHex(0x414C2A), Belly = Color::FromHex(0x9FB0B8),
            Canopy = Color::FromHex(0x7FC8F0), Metal = Color::FromHex(0x3A3D40);

/// The bomber along +z: a long fuselage, straight wings with two engines, a tailplane and fin.
std::shared_ptr<engine::Mesh> BomberMesh() {
  auto m = std::make_shared<engine::Mesh>();
  MeshShapes::AddBox(*m, {0.0f, 0.0f, 0.0f}, {0.75f, 0.75f, 5.0f}, Olive, Belly);
  MeshShapes::AddBox(*m, {0.0f, 0.0f, 2.7f}, {0.55f, 0.55f, 0.5f}, Olive, Belly);
  MeshShapes::AddBox(*m, {0.0f, 0.38f, 1.9f}, {0.5f, 0.25f, 0.8f}, Canopy, Canopy);
  // The top of the wing lies at height 0.01, exactly where the underside of the stars begins;
  // raising or thickening the wing would bury them.
  MeshShapes::AddBox(*m, {0.0f, -0.05f, 0.4f}, {7.2f, 0.12f, 1.3f}, Olive, Belly);
  MeshShapes::AddBox(*m, {0.0f, 0.1f, -2.3f}, {2.6f, 0.1f, 0.8f}, Olive, Belly);
  MeshShapes::AddBox(*m, {0.0f, 0.6f, -2.3f}, {0.1f, 1.0f, 0.9f}, OliveDark, OliveDark);
  // The same x offsets place the propellers in BomberPlaneTemplate, so the engines must be moved
  // in both places.
  for (float x : {-1.8f, 1.8f}) {
    MeshShapes::AddBox(*m, {x, -0.05f, 0.9f}, {0.5f, 0.5f, 1.4f}, OliveDark, Metal);
    MeshShapes::AddBox(*m, {x, -0.05f, 1.65f}, {0.18f, 0.18f, 0.15f}, Metal, Metal);
  }
  // White stars on the wings.
  for (float x : {-2.6f, 2.6f}) MeshShapes::AddBox(*m, {x, 0.02f, 0.4f}, {0.5f, 0.02f, 0.5f}, Color::FromHex(0xF2F2EE), Color::FromHex(0xF2F2EE));
  return CityMeshes::Finish(m);
}

// The blades cross at the mesh's own origin in the x-y plane, so turning the object about z spins
// it in place.
std::shared_ptr<engine::Mesh> PropellerMesh() {
  auto m = std::make_shared<engine::Mesh>();
  MeshShapes::AddBox(*m, {0.0f, 0.0f, 0.0f}, {0.1f, 1.5f, 0.04f}, Metal, Metal);
  MeshShapes::AddBox(*m, {0.0f, 0.0f, 0.0f}, {1.5f, 0.1f, 0.04f}, Metal, Metal);
  MeshShapes::AddBox(*m, {0.0f, 0.0f, 0.03f}, {0.2f, 0.2f, 0.1f}, Color::FromHex(0xD9B23C), Color::FromHex(0xD9B23C));
  return CityMeshes::Finish(m);
}

/// A casing along y turned to lie along z, so the template's forward (down, at its
/// rotation) is the bomb's tail-to-nose axis seen from the side.
std::shared_ptr<engine::Mesh> TurnedCasing() {
  auto casing = WeaponBuild::Casing(1.0f, 0.36f, Color::FromHex(0x3F4A3C), Color::FromHex(0xD9B23C), Color::FromHex(0x2C332A));
  // This is a quarter turn about x, not a mirroring, so the triangles keep their winding. A point
  // at (0, -1, 0) goes to (0, 0, 1), so the end that pointed down now faces forward.
  for (Vec3& v : casing->vertices) v = {v.x, v.z, -v.y};
  // The old normals still point the way they did before the turn, so they are dropped before the
  // mesh is finished.
  casing->normals.clear();
  return CityMeshes::Finish(casing);
}

}  // namespace

GameObject& BomberBombTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("BomberBomb");
  // Forward points down: the bomber pushes each bomb along it as it lets go.
  go.transform().SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));
  WeaponBuild::AddMesh(go, TurnedCasing());
  WeaponBuild::AddBody(go, 0.3f, 1.0f);
  auto& b = go.AddComponent<Bomb>();
  b._explosionForce = 450.0f;
  b._blastRadius = 5.0f;
  b._shakeAmount = 0.3f;
  b._disintegrateRadius = 1.2f;
  // BombBlast and BlastDebris are not among the bomber's own parts; they are the shared effects of
  // the projectile weapons and have to be registered before this runs.
  b._blastPsTemplate = WeaponBuild::Effect("BombBlast");
  if (GameObject* debris = engine::Templates::Find("BlastDebris")) b._debrisPsTemplate = debris->GetComponent<GfxEffect>();
  b._explosion = AircraftSounds::BomberBombBlast();
  return go;
}

// The pieces follow the plane's shape. The front fuselage covers z from 0.1 to 2.5 and the rear
// from -2.6 to 0, and each wing starts 0.8 from the centre line, so no two pieces begin inside
// each other.
GameObject& BomberWreckTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("BomberWreck");
  using CraftShapes::WreckPiece;
  CraftShapes::AddWreck(store, go, "BomberPiece",
                        {WreckPiece{{0.0f, 0.0f, 1.3f}, {0.75f, 0.75f, 2.4f}}, WreckPiece{{0.0f, 0.0f, -1.3f}, {0.75f, 0.75f, 2.6f}},
                         WreckPiece{{-2.2f, 0.0f, 0.4f}, {2.8f, 0.15f, 1.3f}}, WreckPiece{{2.2f, 0.0f, 0.4f}, {2.8f, 0.15f, 1.3f}}},
                        Color::FromHex(0x3B4129), Color::FromHex(0x2A2E1E));
  Glowing(WeaponBuild::Burst(store, go, "Flash", 20, {0.3f, 0.6f}, {2.0f, 6.0f}, {1.0f, 2.0f}, Color(1.0f, 0.85f, 0.35f),
                             Color(1.0f, 0.35f, 0.08f)));
  return go;
}

// Unlike the saucer's hull, this body is not kinematic: it moves by velocity and can be knocked
// about, and without gravity it holds its height.
GameObject& BomberPlaneTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("BomberPlane");
  go.SetLayer(Layers::Aircraft);
  WeaponBuild::AddMesh(go, BomberMesh());
  go.AddComponent<engine::BoxCollider>().SetSize({7.2f, 0.8f, 5.4f});
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(20.0f);
  body.SetUseGravity(false);
  auto& plane = go.AddComponent<BomberPlane>();
  for (float x : {-1.8f, 1.8f}) {
    GameObject& prop = store.CreateObject("Propellor", &go.transform());
    // At z 1.75 the propeller sits just ahead of the engine's hub, which ends at 1.725.
    prop.transform().SetLocalPosition({x, -0.05f, 1.75f});
    WeaponBuild::AddMesh(prop, PropellerMesh());
    plane._propellors.emplace_back(&prop);
  }
  // 12 m/s across the sky (velocity = forward x step x speed).
  plane._speed = 600.0f;
  // The speed above gives 12 m/s only with a physics step of 0.02 s (600 x 0.02). The bomb and the
  // wreck fetched here must already be registered.
  plane._bomb = engine::Templates::Get("BomberBomb").GetComponent<Bomb>();
  plane.destroyedObject = &engine::Templates::Get("BomberWreck");
  plane._engineSound = AircraftSounds::BomberDrone();
  return go;
}

}  // namespace AircraftWeapons

// Builders and sounds are passed as functions, not called, so declaring a weapon creates no object
// and computes no clip. The number in each menu entry is the weapon's place in the Aircraft
// category, so a new weapon needs one of its own. Template names must be unique, since a second
// declaration under the same name is an error.
void DeclareAircraftWeapons() {
  WeaponRegistry::Declare({
      .weapon = {"UFO", AircraftWeapons::UFOTemplate},
      .parts = {{"UFOBlastEffect", AircraftWeapons::UFOBlastEffect},
                {"UFOBlast", AircraftWeapons::UFOBlastTemplate},
                {"UfoDestroyed", AircraftWeapons::UfoDestroyedTemplate},
                {"UfoDebris", AircraftWeapons::UfoDebrisTemplate}},
      .sounds = {AircraftSounds::UfoShoot, AircraftSounds::UfoBurst, AircraftSounds::UfoBoltBlast},
      .menu = {"Aircraft", 0, "UFO"},
      .settingsRecord = "UFOSettings",
      .demos = {{"ufo_attack.txt", "ufo_attack"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"BomberPlane", AircraftWeapons::BomberPlaneTemplate},
      .parts = {{"BomberBomb", AircraftWeapons::BomberBombTemplate}, {"BomberWreck", AircraftWeapons::BomberWreckTemplate}},
      .sounds = {AircraftSounds::BomberDrone, AircraftSounds::BomberBombBlast},
      .menu = {"Aircraft", 1, "BomberPlane"},
      .demos = {{"bomber_run.txt", "bomber_run"}},
  });
  // The builders for this weapon and the next two come from the included aircraft headers; only
  // their names, sounds and menu places are set here.
  WeaponRegistry::Declare({
      .weapon = {"BomberPlaneA10", AircraftWeapons::BomberPlaneA10Template},
      .parts = {{"A10ShellHit", AircraftWeapons::A10ShellHit},
                {"A10Shell", AircraftWeapons::A10ShellTemplate},
                {"A10Wreck", AircraftWeapons::A10WreckTemplate},
                {"A10Explosion", AircraftWeapons::A10Explosion}},
      .sounds = {AircraftSounds::JetRoar, AircraftSounds::CannonBurst, AircraftSounds::JetCrash},
      .menu = {"Aircraft", 2, "BomberPlaneA10"},
      .demos = {{"a10_strafe.txt", "a10_strafe"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"ControllableMissile", AircraftWeapons::ControllableMissileTemplate},
      .parts = {{"GuidedMissileBlast", AircraftWeapons::GuidedMissileBlast},
                {"GuidedMissile", AircraftWeapons::GuidedMissileTemplate}},
      .sounds = {AircraftSounds::MissileMotor, AircraftSounds::GuidedMissileBlast},
      .menu = {"Aircraft", 3, "ControllableMissile"},
      .demos = {{"missile.txt", "missile"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"VTOLJet", AircraftWeapons::VTOLJetTemplate},
      .parts = {{"VTOLBomb", AircraftWeapons::VTOLBombTemplate},
                {"VTOLMissile", AircraftWeapons::VTOLMissileTemplate},
                {"JumpJet", AircraftWeapons::JumpJetTemplate}},
      .sounds = {AircraftSounds::VtolHover, AircraftSounds::VtolMissileLaunch},
      .menu = {"Aircraft", 4, "VTOLJet"},
      .demos = {{"vtol.txt", "vtol"}},
  });
  DeclareSteeredAircraft();
}
