#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/WeaponBase.h"

namespace engine {
class Collision;
class Rigidbody;
}  // namespace engine

/// The homing missile of a SAM site (layer 0, an unpooled copy). It leads its target by the
/// time it would take to cover the distance at 30 m/s, turns at most 30 degrees a physics
/// step and explodes with the shared blast on its first touch, or where it is once its
/// target is gone. Hitting something that carries a weapon unlocks DEFENDING_THE_SKIES.
class SAMMissile : public WeaponBase {
 public:
  /// The speed the lead is worked out with, m/s.
  static constexpr float LeadSpeed = 30.0f;
  /// The most it turns in one physics step, degrees.
  static constexpr float TurnPerStep = 30.0f;
  /// Speed factor: velocity = forward x step length x Thrust.
  static constexpr float Thrust = 1100.0f;

  float _shakeAmount = 1.0f;
  /// What it chases.
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Rigidbody> rb;
  /// False once exploded.
  bool _alive = true;

  /// Gives the new missile its target.
  void OnSpawn(engine::GameObject* newTarget);
  /// Explodes once: sound, blast (when its force is at least 0.01), effect and shake.
  void DestroyMissile();
  /// The point it steers for: the target's position moved on by its velocity over the time
  /// the distance takes at LeadSpeed.
  engine::Vec3 LeadPoint() const;

  void Initialise() override {}
  void Fields(engine::FieldVisitor& v) override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool _spawned = false;
};
