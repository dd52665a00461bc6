/*
 * Builds the balloon and the burst shown when it pops, and declares both as one weapon. The
 * balloon template gathers a generated mesh, a light body, a string drawn with a line renderer and
 * the Balloon component that is handed references to them. It fetches the BalloonPop template by
 * name, so the burst has to be registered first. A fixed set of materials is shared by the
 * balloons, which is why the mesh itself stays close to white.
 */
#include "content/weapons/balloons/BalloonWeapons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/balloons/BalloonSounds.h"
#include "engine/base/Color.h"
#include "engine/base/Mesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/weapons/balloons/Balloon.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

/// The envelope: a faceted egg a unit above the knot, a little narrower at the bottom,
/// with a knot under it.
std::shared_ptr<engine::Mesh> BalloonMesh() {
  auto m = std::make_shared<engine::Mesh>();
  // Near white: each balloon's material tints it (Balloon::colours).
  const Color a = Color(0.86f, 0.86f, 0.86f), b = Color(1.0f, 1.0f, 1.0f);
  const int slices = 10, stacks = 8;
  // Stack s runs from the bottom pole (0) to the top one (8). Below the middle the radius shrinks
  // by up to a quarter: at s = 2 the height is -0.707 and the radius about 0.58 instead of 0.71.
  // The result is centred at height 1, so the envelope spans 0.4 to 1.6.
  auto point = [&](int s, int i) {
    const float phi = engine::Pi * static_cast<float>(s) / static_cast<float>(stacks) - engine::Pi * 0.5f;
    const float theta = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(slices);
    const float y = std::sin(phi);
    const float r = std::cos(phi) * (y < 0.0f ? 1.0f + 0.25f * y : 1.0f);
    return Vec3{r * std::cos(theta) * 0.5f, 1.0f + y * 0.6f, r * std::sin(theta) * 0.5f};
  };
  unsigned k = 0;
  auto tri = [&](const Vec3& p, const Vec3& q, const Vec3& r) {
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    // Lighter facets towards the top-left read as a shine.
    const float shine = std::clamp((p.y - 1.0f) * 0.8f - p.x * 0.6f, 0.0f, 1.0f);
    const Color c = Color::Lerp(Color::Lerp(a, b, CityMeshes::Hash01(++k, 11u) * 0.5f), Color(1.0f, 1.0f, 1.0f), shine * 0.7f);
    for (const Vec3& v : {p, q, r}) {
      m->vertices.push_back(v);
      m->colors.push_back(c);
    }
    m->Triangles().insert(m->Triangles().end(), {base, base + 2, base + 1});
  };
  for (int s = 0; s < stacks; ++s)
    for (int i = 0; i < slices; ++i) {
      tri(point(s, i), point(s + 1, i), point(s + 1, i + 1));
      tri(point(s, i), point(s + 1, i + 1), point(s, i + 1));
    }
  CityMeshes::AddPyramid(*m, {0.0f, 0.28f, 0.0f}, 0.14f, 0.14f, Color(0.7f, 0.7f, 0.7f));
  return CityMeshes::Finish(m);
}

}  // namespace

namespace BalloonWeapons {

GameObject& BalloonPop(engine::Scene& store) {
  GameObject& go = store.CreateObject("BalloonPop");
  GameObject& shreds = store.CreateObject("Shreds", &go.transform());
  auto& ps = shreds.AddComponent<ParticleSystem>();
  ps.looping = false;
  ps.duration = 1.0f;
  // With no steady emission, the single burst at time 0 supplies the shreds. The puff below works
  // the same way.
  ps.rateOverTime = 0.0f;
  ps.bursts.push_back({0.0f, 16, 1, 0.01f, 1.0f});
  ps.shape = ParticleSystem::ShapeType::Sphere;
  ps.radius = 0.4f;
  ps.startLifetime = {0.5f, 0.9f};
  ps.startSpeed = {2.0f, 5.0f};
  ps.startSize = {0.1f, 0.22f};
  ps.startColor = {Color::FromHex(0xE63946), Color::FromHex(0xFF8A8A)};
  ps.gravityModifier = 1.0f;
  ps.particleShape = engine::ParticleShape::Square;
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  GameObject& puff = store.CreateObject("Puff", &go.transform());
  auto& p = puff.AddComponent<ParticleSystem>();
  p.looping = false;
  p.duration = 1.0f;
  p.rateOverTime = 0.0f;
  p.bursts.push_back({0.0f, 6, 1, 0.01f, 1.0f});
  p.shape = ParticleSystem::ShapeType::Sphere;
  p.radius = 0.3f;
  p.startLifetime = {0.25f, 0.4f};
  p.startSpeed = {0.5f, 1.5f};
  p.startSize = {0.6f, 1.0f};
  p.startColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
  p.simulationSpace = ParticleSystem::SimulationSpace::World;
  p.colorOverLifetimeEnabled = true;
  p.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  // Longer than the longest shred life of 0.9 seconds, so the pieces are gone before the object is
  // recycled.
  go.AddComponent<GfxEffect>()._timeBeforeRecycle = 1.5f;
  return go;
}

GameObject& BalloonTemplate(engine::Scene& store) {
  GameObject& go = store.CreateObject("Balloon");
  go.SetLayer(Layers::Balloon);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = BalloonMesh();
  // A handful of shared colours, handed out in turn, so a bunch is not all one colour
  // and balloons of one colour still draw together.
  static const std::vector<std::shared_ptr<engine::Material>> colours = [] {
    std::vector<std::shared_ptr<engine::Material>> c;
    for (unsigned hex : {0xE63946u, 0xF2C14Eu, 0x2F9BE0u, 0x52B96Au, 0xB15FD6u, 0xFF8A3Du}) {
      auto m = std::make_shared<engine::Material>("Lit");
      m->name = "Balloon";
      m->SetMainColor(Color::FromHex(hex));
      c.push_back(m);
    }
    return c;
  }();
  // The template itself starts with the first colour, while the full list goes to the Balloon
  // component.
  r.SetSharedMaterial(colours.front());
  auto& sphere = go.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(0.55f);
  // The object's origin is below the knot, so the collider is raised to the middle of the
  // envelope. It spans 0.45 to 1.55, close to the drawn 0.4 to 1.6.
  sphere.SetCenter({0.0f, 1.0f, 0.0f});
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(0.2f);
  // High drag on so light a body keeps its speed low, and the angular drag damps its swinging.
  body.SetDrag(0.8f);
  body.SetAngularDrag(2.0f);
  auto& line = go.AddComponent<engine::LineRenderer>();
  // The line's points are world positions, so they do not follow the balloon by themselves and
  // must be updated as it moves.
  line.useWorldSpace = true;
  line.SetWidth(0.035f, 0.035f);
  line.SetColors(Color(0.92f, 0.92f, 0.88f), Color(0.8f, 0.8f, 0.76f));
  auto& b = go.AddComponent<Balloon>();
  b.lineRenderer = &line;
  b.colours = colours;
  b.ground = Layers::Mask(Layers::Ground);
  // Tied to what stands in the city: storeys and their parts, pieces, cars, loose props.
  b._blastHitLayerMask =
      Layers::Mask(Layers::Default, Layers::BuildingPiece, Layers::BuildingBlock, Layers::Car, Layers::BlockPart);
  // The burst is built at its own size; a radius of 100 keeps it there.
  b._blastRadius = 100.0f;
  b._fireCoolDownTime = 0.3f;
  b.inflate = BalloonSounds::Inflate();
  b._explosion = BalloonSounds::Pop();
  // Get offers no null to test, so BalloonPop must already be registered; that is why it is listed
  // as a part.
  b._blastPsTemplate = engine::Templates::Get("BalloonPop").GetComponent<GfxEffect>();
  return go;
}

}  // namespace BalloonWeapons

// Menu number 2 follows the particle beam and the portal, which hold 0 and 1 in the same panel.
void DeclareBalloonWeapons() {
  // With the beams and portals: the panel of the game's odder toys.
  WeaponRegistry::Declare({
      .weapon = {"Balloon", BalloonWeapons::BalloonTemplate},
      .parts = {{"BalloonPop", BalloonWeapons::BalloonPop}},
      .sounds = {BalloonSounds::Inflate, BalloonSounds::Pop},
      .menu = {"Beams", 2, "Balloon"},
      .demos = {{"balloons_lift.txt", "balloons"}},
  });
}
