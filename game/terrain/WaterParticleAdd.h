#pragma once
#include <vector>

#include "engine/render/ParticleCollisionEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

class TerrainModify;

/// On a particle effect whose particles are water (the pour jet): where they land, the
/// terrain water gets more. Each collider hit in a frame adds water once, at the first
/// particle's landing point.
class WaterParticleAdd : public engine::Behaviour {
 public:
  /// Amount passed to the terrain for each collider hit in a frame.
  static constexpr float WaterPerHit = 1.0f;

  /// Set on the template; without one, the scene's single terrain modifier.
  engine::Ref<TerrainModify> terrainModify;
  /// The particle effect on this object, found before the first frame.
  engine::Ref<engine::ParticleSystem> part;
  /// Reused for the collision reports of each hit.
  std::vector<engine::ParticleCollisionEvent> collisionEvents;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnParticleCollision(engine::GameObject& other) override;
};
