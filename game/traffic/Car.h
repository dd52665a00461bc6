#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/Layers.h"
#include "game/weapons/base/WeaponBase.h"

namespace engine {
class Collision;
class Rigidbody;
class WheelCollider;
}  // namespace engine

class CarManager;
class TerrainWater;

/// A car of the traffic (on Layers::Car, with a body). It drives itself straight along its lane
/// (wheel motors, or a fixed speed for a flying car), floats if it is a boat, and goes back
/// to the pool when it leaves the road at the far end. Knocks and weapons damage it through
/// Impact; at 0 hit points it explodes.
class Car : public WeaponBase {
 public:
  /// Buoyancy per metre below the water line, at each floater point (N/m).
  static constexpr float BuoyancyPerMetre = 15.0f;
  /// Speed a car drives off with, and a flying car holds (m/s).
  static constexpr float DriveSpeed = 4.0f;
  /// Torque of every wheel motor while the car drives (N·m).
  static constexpr float MotorTorque = 10.0f;
  /// A knock harder than this leaves the car at 0 hit points (m/s).
  static constexpr float WreckingSpeed = 6.0f;
  /// A knock harder than this (from anything but the ground) costs a hit point (m/s).
  static constexpr float DentingSpeed = 1.0f;

  // Set on the template.
  /// Camera shake added when the car explodes.
  float _shakeAmount = 1.0f;
  /// Hit points.
  float _hp = 4.0f;
  /// Drives through the air without gravity until touched.
  bool _flyingCar = false;
  /// Floats on the water; driven by no motor.
  bool _boat = false;
  /// Wheel colliders with motors.
  std::vector<engine::Ref<engine::WheelCollider>> _wheels;
  /// Points in the car's own frame where buoyancy acts.
  std::vector<engine::Vec3> _boatFloaters;
  /// Wreck parts thrown when the car explodes, or none.
  engine::Ref<engine::GameObject> vehicleChunks;
  /// Layer the car treats as ground.
  int _groundLayer = Layers::Ground;

  // Run-time state.
  engine::Ref<engine::Rigidbody> _rb;
  /// The road that spawned it.
  engine::Ref<CarManager> _manager;
  /// `_hp` when the car was created; a car taken from the pool starts with it.
  float _originalHp = 4.0f;
  /// Set by the first impact: the car drives no more and never leaves by the road's end.
  bool _carImpacted = false;
  /// The terrain water it floats on.
  engine::Ref<TerrainWater> water;

  /// Marks the car impacted and takes `damage` hit points (a negative damage adds them);
  /// at 0 or below the car explodes.
  void Impact(float damage);
  /// A flying car falls from now on; the car drives no more.
  void CarImpacted();
  /// The explosion: a smashed car, its effect, shake, sound and wreck parts; a boat is
  /// deleted, any other car goes back to the pool.
  void Destroy();
  /// With the "Car blasts" setting on, an exploding car also goes off with the shared blast,
  /// at the template's `_explosionForce` and `_blastRadius`, so one car can set off the next.
  /// Ties the car to the road that spawned it, with 3 hit points.
  void Spawn(CarManager* manager);

  void Initialise() override;
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Float();
  void Drive();
  /// Set once the car has exploded, so a second knock in the same step does nothing.
  bool _exploded = false;
  /// The body's axis locks as the template has them; an explosion frees them.
  engine::RigidbodyConstraints _constraints = engine::RigidbodyConstraints::None;
};
