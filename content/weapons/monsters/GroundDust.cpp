/*
 * Turns a GroundDust recipe into a one-shot particle system on the given object, taking size,
 * speed and tint from the recipe while the growth and fade keep a fixed shape.
 */
#include "content/weapons/monsters/GroundDust.h"

#include <memory>

#include "engine/base/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

engine::ParticleSystem& GroundDust::AddTo(engine::GameObject& o) const {
  using engine::Color;
  using engine::ParticleSystem;
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  ps.duration = duration;
  ps.rateOverTime = 0.0f;
  ps.bursts.push_back({0.0f, count, 1, 0.01f, 1.0f});
  ps.maxParticles = maxParticles;
  ps.shape = ParticleSystem::ShapeType::Sphere;
  ps.radius = radius;
  ps.startLifetime = lifetime;
  ps.startSpeed = speed;
  ps.startSize = size;
  ps.startColor = {light, dark};
  ps.gravityModifier = gravity;
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.SetSharedMaterial(std::make_shared<engine::Material>("Transparent"));
  ps.sizeOverLifetimeEnabled = true;
  // With a grownSize of 1.8, a grain born at size 2.0 shows at 1.2 and ends at 3.6.
  ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, grownSize);
  ps.colorOverLifetimeEnabled = true;
  // White keys leave the birth tint alone, so just the alpha falls over the lifetime.
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  return ps;
}
