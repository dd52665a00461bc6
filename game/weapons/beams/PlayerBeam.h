#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/ParticleCollisionEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

class GfxEffect;

/// The steerable saucer's destructive beam: a stream of particles, each of which blasts
/// what it hits like a small explosion. It sits on the particle system's own object;
/// the saucer switches it on and off.
class PlayerBeam : public engine::Behaviour {
 public:
  // Set on the template.
  /// Pooled effect shown where a piece disintegrates; may be empty.
  engine::Ref<GfxEffect> debrisPsTemplate;
  float disintegrateRadius = 1.0f;
  float explosionForce = 40.0f;
  float blastRadius = 2.0f;

  // Found when created.
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::ParticleSystem> part;
  /// Reused list of this frame's particle hits.
  std::vector<engine::ParticleCollisionEvent> collisionEvents;
  /// Pieces this beam has already removed; never emptied, so a piece goes once.
  std::vector<engine::Ref<engine::GameObject>> _destroyedPieces;

  void FireBeam();
  void StopBeam();
  /// One particle's hit on `other` at `pos`.
  void BlastObject(engine::GameObject& other, const engine::Vec3& pos);
  /// True when the body was removed and must not be pushed.
  bool CheckDisintegrate(engine::Rigidbody* body, const engine::Vec3& srcPos);
  void AddExplosionForce(engine::Rigidbody* body, const engine::Vec3& blastPosition);

  void Awake() override;
  void OnParticleCollision(engine::GameObject& other) override;
  void Fields(engine::FieldVisitor& v) override;
};
