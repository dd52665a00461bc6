#pragma once
#include "engine/scene/Ref.h"
#include "game/weapons/base/AmmoWeaponBase.h"

namespace engine {
class Collision;
class Rigidbody;
}  // namespace engine

/// The saucer's energy bolt: falls at 15 m/s from the start and explodes once with the
/// shared blast where it first touches something, then goes back to the pool.
class UFOBlast : public AmmoWeaponBase {
 public:
  static constexpr float FallSpeed = 15.0f;

  float _shakeAmount = 0.3f;
  bool _alive = true;
  engine::Ref<engine::Rigidbody> _rb;

  void Initialise() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Fields(engine::FieldVisitor& v) override;
  /// The explosion at `at`: sound, blast (force at least 0.01), effect, shake, pool.
  void Explode(const engine::Vec3& at);
};
