#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Scene;
}  // namespace engine

class GfxEffect;

/// Pieces every weapon family builds its templates from: materials, low-poly meshes,
/// bodies and particle bursts.
namespace WeaponBuild {

std::shared_ptr<engine::Material> Lit();
std::shared_ptr<engine::Material> Additive();

/// A faceted ball: each triangle its own colour, shaded a little at random, so it reads as rock.
std::shared_ptr<engine::Mesh> FacetedBall(float radius, int slices, int stacks, const engine::Color& a, const engine::Color& b);
/// A bomb casing along y: body, nose and tail fins.
std::shared_ptr<engine::Mesh> Casing(float length, float width, const engine::Color& body, const engine::Color& band,
                                     const engine::Color& fins);

/// A lit mesh renderer on `go`.
void AddMesh(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh);
/// A projectile's body: continuous collision, a sphere collider, on the projectile layer.
void AddBody(engine::GameObject& go, float radius, float mass);

/// A child of `parent` with a one-shot particle burst of `count` particles.
engine::ParticleSystem& Burst(engine::Scene& store, engine::GameObject& parent, const std::string& name, int count,
                              engine::ParticleSystem::FloatRange life, engine::ParticleSystem::FloatRange speed,
                              engine::ParticleSystem::FloatRange size, const engine::Color& c0, const engine::Color& c1);

/// A thin line of smoke behind a falling projectile, `size` times the bomb's.
void SmokeTrail(engine::Scene& store, engine::GameObject& projectile, float size);

/// The pooled effect of the template of that name.
GfxEffect* Effect(const std::string& name);

}  // namespace WeaponBuild
