#pragma once
#include <vector>

#include "engine/render/ParticleCollisionEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/core/FlyingSaucerMarker.h"

namespace engine {
class Collision;
}

class UFO;

/// The hull of a fired saucer: a body that touches it, a particle that hits it, lightning
/// or acid rain bursts its saucer.
class UFOShip : public engine::Behaviour, public FlyingSaucerMarker {
 public:
  engine::Ref<UFO> _ufo;

  void Blasted(const engine::Vec3& pos) override;
  void UFOBlasted(const engine::Vec3& pos) override { Blasted(pos); }

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnParticleCollision(engine::GameObject& other) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::ParticleCollisionEvent> _collisionEvents;
};
