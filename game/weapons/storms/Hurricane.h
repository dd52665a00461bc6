#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
class Collider;
class ParticleSystem;
}  // namespace engine

/// A storm over the whole city: from its first second until `_length`, every `_blowDelay`
/// seconds a gust hits a random sphere within 20 units of the storm's x and drives the
/// bodies in it along +x.
class Hurricane : public FireWeaponBase {
 public:
  /// Where the storm stands, whatever the player touched.
  static constexpr engine::Vec3 StormPosition{0.0f, 16.0f, 0.0f};

  /// Acceleration of the gusts in this firing; from the settings when fired.
  float Force = 0.0f;

  // Set on the template.
  float _effectRadius = 3.0f;
  int _effectLayerMask = 0;
  float _force = 10.0f;
  float _length = 5.0f;
  std::shared_ptr<engine::AudioClip> _sound;
  /// Kept on the template; nothing reads it.
  float _destroyDistance = 0.25f;
  /// The storm's look: wind, dust and debris.
  engine::Ref<engine::ParticleSystem> _particles;
  float _blowDelay = 0.2f;

  // Run-time state.
  float _playTime = 0.0f;
  float _currentDelay = 0.0f;
  engine::Vec3 _attackPoint{0.0f};

  float DefaultForce() const { return _force; }

  void FireWeapon(InputProcess& inputProcess) override;
  /// One gust at a random spot.
  void FindBlocks();
  /// Drives the collider's body along +x with this firing's Force.
  void Addforce(engine::Collider& collider);
  void Initialise() override;

  void Fields(engine::FieldVisitor& v) override;
  void FixedUpdate() override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  /// Fired and blowing; false in the pool.
  bool _blowing = false;
};
