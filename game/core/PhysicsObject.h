#pragma once
#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Collision;
class Rigidbody;
}  // namespace engine

/// A loose street prop (barrel, crate, hydrant, bench, bin) that breaks when something
/// hits it hard enough: it leaves its destruction effect, may throw the bodies around it
/// away, and disappears.
class PhysicsObject : public engine::Behaviour {
 public:
  // Set on the template.
  /// Relative collision speed above which the prop breaks (m/s).
  float _destructionForceRequired = 20.0f;
  /// Created where the prop breaks (a plain copy, removed after `_destroyEffectLife`).
  engine::Ref<engine::GameObject> _destroyEffect;
  /// Seconds the copy of the effect stays; 0 or below keeps it.
  float _destroyEffectLife = 3.0f;
  /// Impulse of the prop's explosion; 0 means the prop does not explode.
  float _explosionForce = 0.0f;
  /// Radius of the explosion (m).
  float _blastRadius = 5.0f;
  /// Layers the explosion pushes.
  int _blastHitLayerMask = engine::Physics::AllLayers;

  // Run-time state.
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::Collider> _collider;

  /// Pushes every body within `_blastRadius` of `blastPosition` away from it.
  void Explode(const engine::Vec3& blastPosition);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  /// Set by the first hard hit, so a second contact in the same step breaks nothing more.
  bool _broken = false;
};
