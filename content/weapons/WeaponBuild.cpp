/*
 * Shared building blocks for weapon models and their effects: procedural meshes coloured per
 * vertex, a physics body, particle systems and an effect lookup. The mesh makers return geometry
 * that is then attached to an object with the common lit material, while the particle helpers
 * create a child object under the one they are given. The two materials are created on first use
 * and shared from then on, so changing one changes everything drawn with it.
 */
#include "content/weapons/WeaponBuild.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/city/CityMeshes.h"
#include "engine/base/Curve.h"
#include "engine/base/Math.h"
#include "engine/base/Mesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"

namespace WeaponBuild {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec3;

std::shared_ptr<engine::Material> Lit() {
  static auto m = std::make_shared<engine::Material>("Lit");
  return m;
}

std::shared_ptr<engine::Material> Additive() {
  static auto m = std::make_shared<engine::Material>("Additive");
  return m;
}

// Builds a sphere from rings of latitude, pushes each point in or out a little, and gives every
// triangle its own blend of the two colours. With 8 slices and 6 stacks that is 96 triangles and
// 288 vertices.
std::shared_ptr<engine::Mesh> FacetedBall(float radius, int slices, int stacks, const Color& a, const Color& b) {
  auto m = std::make_shared<engine::Mesh>();
  auto point = [&](int s, int i) {
    const float phi = engine::Pi * static_cast<float>(s) / static_cast<float>(stacks) - engine::Pi * 0.5f;
    const float theta = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(slices);
    // The offset depends only on ring and slice, so triangles that meet at a point agree on its
    // place. The modulo makes the last column reuse the first one's value: with 8 slices, i = 8
    // hashes as 0, which closes the seam.
    const float wobble = 1.0f + 0.18f * (CityMeshes::Hash01(static_cast<unsigned>(s), static_cast<unsigned>(i % slices)) - 0.5f);
    return Vec3{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)} * (radius * wobble);
  };
  auto tri = [&](const Vec3& p, const Vec3& q, const Vec3& r, unsigned k) {
    // Corners are not shared between triangles, since a shared vertex could not carry a different
    // colour for each facet.
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    const Color c = Color::Lerp(a, b, CityMeshes::Hash01(k, 7u));
    for (const Vec3& v : {p, q, r}) {
      m->vertices.push_back(v);
      m->colors.push_back(c);
    }
    // The third corner is indexed before the second, reversing the winding of the arguments. New
    // calls must list corners in the same sense as those below, or their faces will point the
    // other way.
    m->Triangles().insert(m->Triangles().end(), {base, base + 2, base + 1});
  };
  unsigned k = 0;
  for (int s = 0; s < stacks; ++s)
    for (int i = 0; i < slices; ++i) {
      tri(point(s, i), point(s + 1, i), point(s + 1, i + 1), ++k);
      tri(point(s, i), point(s + 1, i + 1), point(s, i + 1), ++k);
    }
  return CityMeshes::Finish(m);
}

std::shared_ptr<engine::Mesh> Casing(float length, float width, const Color& body, const Color& band, const Color& fins) {
  auto m = std::make_shared<engine::Mesh>();
  // The casing stands along y with its narrow end down and its fins up. For a length of 2 the body
  // is 1.4 tall and the lower box is centred at -0.84.
  CityMeshes::AddBox(*m, Vec3{0.0f}, {width, length * 0.7f, width}, body, body);
  CityMeshes::AddBox(*m, {0.0f, -length * 0.42f, 0.0f}, {width * 0.7f, length * 0.16f, width * 0.7f}, body, body);
  // Slightly wider than the body, so the band's sides stand proud of the surface instead of
  // flickering in the same plane.
  CityMeshes::AddBox(*m, {0.0f, length * 0.1f, 0.0f}, {width * 1.04f, length * 0.08f, width * 1.04f}, band, band);
  CityMeshes::AddBox(*m, {0.0f, length * 0.42f, 0.0f}, {width * 1.7f, length * 0.14f, width * 0.12f}, fins, fins);
  CityMeshes::AddBox(*m, {0.0f, length * 0.42f, 0.0f}, {width * 0.12f, length * 0.14f, width * 1.7f}, fins, fins);
  return CityMeshes::Finish(m);
}

void AddMesh(GameObject& go, std::shared_ptr<engine::Mesh> mesh) {
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(Lit());
}

// Projectiles fly on the layer cars ignore, not the default one: a neighbour's blast
// pushes them instead of disintegrating them, so pooled bomblets are never destroyed.
void AddBody(GameObject& go, float radius, float mass) {
  go.SetLayer(Layers::CarIgnored);
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(mass);
  // Continuous detection keeps a fast projectile from passing through a thin collider between two
  // physics steps.
  body.SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
  go.AddComponent<engine::SphereCollider>().SetRadius(radius);
}

// Sets up a one-shot puff: no looping and no steady rate, so all particles come from the single
// burst entry. The system is returned so the caller can adjust it further.
ParticleSystem& Burst(Scene& store, GameObject& parent, const std::string& name, int count, ParticleSystem::FloatRange life,
                      ParticleSystem::FloatRange speed, ParticleSystem::FloatRange size, const Color& c0, const Color& c1) {
  GameObject& go = store.CreateObject(name, &parent.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.looping = false;
  ps.duration = 1.0f;
  ps.rateOverTime = 0.0f;
  ps.bursts.push_back({0.0f, count, 1, 0.01f, 1.0f});
  ps.shape = ParticleSystem::ShapeType::Sphere;
  ps.radius = 0.5f;
  ps.startLifetime = life;
  ps.startSpeed = speed;
  ps.startSize = size;
  ps.startColor = {c0, c1};
  // Emitted particles stay where they were born even if the parent moves on.
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.sizeOverLifetimeEnabled = true;
  // Scales the start size over each particle's life: one starting at 2 grows from 1.2 to 2.8.
  ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 1.4f);
  ps.colorOverLifetimeEnabled = true;
  // White colour keys leave the start colour as it is; only the alpha changes, fading to nothing
  // by the end of life.
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  return ps;
}

void SmokeTrail(Scene& store, GameObject& bomb, float size) {
  GameObject& go = store.CreateObject("SmokeTrail", &bomb.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.duration = 5.0f;
  // At 30 particles a second living 0.6 to 1 second, roughly 18 to 30 are alive at once.
  ps.rateOverTime = 30.0f;
  ps.shape = ParticleSystem::ShapeType::Sphere;
  ps.radius = 0.1f;
  ps.startLifetime = {0.6f, 1.0f};
  ps.startSpeed = {0.1f, 0.4f};
  ps.startSize = {0.4f * size, 0.8f * size};
  ps.startColor = {Color(0.85f, 0.85f, 0.85f, 0.6f), Color(0.7f, 0.7f, 0.7f, 0.5f)};
  // World space is what makes this a trail: in local space the smoke would travel along with the
  // bomb.
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 1.6f);
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
}

// The pointer leads to the component on the registered template itself, not on a copy, so writing
// through it alters the template.
GfxEffect* Effect(const std::string& name) { return engine::Templates::Get(name).GetComponent<GfxEffect>(); }

}  // namespace WeaponBuild
