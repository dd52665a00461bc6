#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/Controllable.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Collision;
class Rigidbody;
}  // namespace engine

class GfxEffect;

/// A cruise missile the player flies: the stick turns its nose, B boosts it, A sets it off.
/// It also goes off when it hits anything hard enough or climbs above `CeilingY`, with a
/// blast of its own (its own radius, force and layers), then leaves the steering window.
class ControllableMissile : public Controllable {
 public:
  /// Above this height it is slowed upwards; above `CeilingY` it goes off.
  static constexpr float SlowY = 30.0f, CeilingY = 35.0f;
  /// Past this x it comes in from the other side.
  static constexpr float WrapX = 26.0f;
  /// A touch faster than this sets it off, m/s.
  static constexpr float ImpactSpeed = 3.0f;

  // Set on the template.
  float BlastRadius = 5.0f;
  float ExplosionForce = 10.0f;
  float _disintegrateRadius = 1.0f;
  engine::Ref<GfxEffect> _debrisPsTemplate;
  int _blastHitLayerMask = engine::Physics::AllLayers;
  engine::Ref<GfxEffect> _blastPsTemplate;
  std::shared_ptr<engine::AudioClip> _blastSound;

  /// B is held.
  bool boost = false;
  engine::Ref<engine::Rigidbody> rb;
  /// Its motor; the pitch rises while boosting.
  engine::Ref<engine::AudioSource> audioSource;
  /// It has gone off.
  bool destroy = false;

  void OnSpawn() override;
  void Deactivate() override;
  void ShootA() override;
  void ShootBStart() override;
  void ShootBStop() override;

  /// Goes off once: the blast effect, sound and shake, its blast, then it is removed.
  void Explode();
  /// Its copy of the shared blast, with its own values, at a world point.
  void Blast(const engine::Vec3& blastPosition);
  /// True when the body was removed (or was a balloon and took damage) and must not be pushed.
  bool CheckDisintegrate(engine::Rigidbody* body, const engine::Vec3& srcPos);
  void AddExplosionForce(engine::Rigidbody* body, const engine::Vec3& blastPosition);

  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::Ref<engine::Collider>> _found;
};
