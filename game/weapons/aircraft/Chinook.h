#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/Controllable.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class ChinookCrane;

/// The steerable twin-rotor heavy-lift helicopter. The stick flies it, A shoots its crane
/// hook and drops the load, B held winches the load up; a hanging load gives it extra lift
/// in proportion to its mass. Summoned in every city it unlocks PILOTS_LICENSE, and flown
/// into the layer-4 goal I_AM_THE_CAPTAIN_NOW.
class Chinook : public Controllable {
 public:
  /// Degrees a second each rotor turns.
  static constexpr float RotorSpeed = 1000.0f;
  /// Above this height it loses lift.
  static constexpr float Ceiling = 30.0f;
  /// It wraps around the city past this x.
  static constexpr float EdgeX = 26.0f;

  // Set on the template.
  /// Carries the collider; kept upright whatever the body's roll.
  engine::Ref<engine::GameObject> collider;
  std::vector<engine::Ref<engine::GameObject>> rotors;
  engine::Ref<ChinookCrane> crane;
  /// The depth it flies at: over the road, in front of the houses, so the crane hangs over
  /// the traffic and the helicopter can come down to the street.
  float flightZ = 0.0f;

  engine::Ref<engine::Rigidbody> rb;
  /// Wanted rotation, Euler degrees.
  engine::Vec3 targetRot{0.0f};
  /// Smoothed roll from the stick, degrees.
  float tilt = 0.0f;
  /// Extra upward velocity a second while a load hangs on the crane.
  float additionalMass = 0.0f;
  /// B held.
  bool retractCrane = false;

  void OnSpawn() override;
  void Deactivate() override;
  void ShootA() override;
  void ShootBStart() override;
  void ShootBStop() override;

  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Fields(engine::FieldVisitor& v) override;
};
