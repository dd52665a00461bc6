#pragma once
#include "engine/scene/Ref.h"
#include "game/weapons/base/WeaponBase.h"

namespace engine {
class Rigidbody;
}

/// A car of the traffic (layer 18, with a body). Weapons and knocks damage it through
/// Impact; at 0 hit points it explodes. Driving, knocks and the wreck come with the traffic.
class Car : public WeaponBase {
 public:
  // Set on the template.
  /// Camera shake added when the car explodes.
  float _shakeAmount = 1.0f;
  /// Hit points.
  float _hp = 4.0f;

  // Run-time state.
  engine::Ref<engine::Rigidbody> _rb;
  /// `_hp` when the car was created; a car taken from the pool starts with it.
  float _originalHp = 4.0f;
  /// Set by the first impact.
  bool _carImpacted = false;

  /// Marks the car impacted and takes `damage` hit points (a negative damage adds them);
  /// at 0 or below the car explodes.
  void Impact(float damage);
  void CarImpacted();
  /// The explosion: counts a smashed car, shakes the camera and returns the car to the pool.
  void Destroy();

  void Initialise() override;
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};
