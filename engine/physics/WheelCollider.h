#pragma once
#include "engine/base/Math.h"
#include "engine/physics/JointSpring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {

class Collider;
class Rigidbody;

namespace detail {
struct WheelState;
class PhysicsWorld;
class JointDriver;
}  // namespace detail

/// Where a wheel touches the ground.
struct WheelHit {
  Vec3 point{0.0f};                    ///< m, world space: where the ray met the ground
  Vec3 normal{0.0f, 1.0f, 0.0f};       ///< unit length: the ground's normal there
  Vec3 forwardDir{0.0f, 0.0f, 1.0f};   ///< unit length: the wheel's rolling direction along the ground
  Vec3 sidewaysDir{1.0f, 0.0f, 0.0f};  ///< unit length: the wheel's side direction along the ground
  float force = 0.0f;                  ///< N, >= 0: the suspension force
  float forwardSlip = 0.0f;            ///< m/s, any sign: the contact point's speed along forwardDir
  float sidewaysSlip = 0.0f;           ///< m/s, any sign: the contact point's speed along sidewaysDir
  Collider* collider = nullptr;        ///< the collider under the wheel
};

/// A ray-cast wheel on the nearest ancestor body. The suspension hangs from the wheel's
/// position along its down axis: the ray is SuspensionDistance + Radius long; the spring
/// pushes with spring × compression + damper × compression speed. Motor and brake
/// torques push along the wheel's forward axis turned by SteerAngle (degrees); side
/// slip is cancelled up to the grip the suspension force gives.
class WheelCollider final : public Component {
 public:
  WheelCollider() = default;
  WheelCollider(const WheelCollider& other);
  ~WheelCollider() override;

  float Radius() const { return _radius; }
  void SetRadius(float r) { _radius = r; }
  float SuspensionDistance() const { return _suspensionDistance; }
  void SetSuspensionDistance(float d) { _suspensionDistance = d; }
  JointSpring SuspensionSpring() const { return _suspensionSpring; }
  void SetSuspensionSpring(const JointSpring& s) { _suspensionSpring = s; }
  /// Mass of the wheel, used for its spin.
  float Mass() const { return _mass; }
  void SetMass(float m) { _mass = m; }
  float MotorTorque() const { return _motorTorque; }
  void SetMotorTorque(float t) { _motorTorque = t; }
  float BrakeTorque() const { return _brakeTorque; }
  void SetBrakeTorque(float t) { _brakeTorque = t; }
  float SteerAngle() const { return _steerAngle; }
  void SetSteerAngle(float degrees) { _steerAngle = degrees; }
  /// Grip along and across the wheel, as multiples of the suspension force.
  float ForwardFriction() const { return _forwardFriction; }
  void SetForwardFriction(float f) { _forwardFriction = f; }
  float SidewaysFriction() const { return _sidewaysFriction; }
  void SetSidewaysFriction(float f) { _sidewaysFriction = f; }
  /// Layers the wheel rolls on.
  int LayerMask() const { return _layerMask; }
  void SetLayerMask(int mask) { _layerMask = mask; }

  bool IsGrounded() const;
  bool GetGroundHit(WheelHit& hit) const;
  /// Wheel centre and rotation (steer and spin included), for drawing the wheel.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  /// Revolutions per minute.
  float Rpm() const;
  Rigidbody* AttachedRigidbody() const;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;
  friend class detail::JointDriver;
  float _radius = 0.5f;              ///< m, > 0
  float _suspensionDistance = 0.3f;  ///< m, >= 0: the suspension's travel
  JointSpring _suspensionSpring{35000.0f, 4500.0f, 0.5f};  ///< N/m and N·s/m
  float _mass = 20.0f;               ///< kg, > 0: the wheel's own, for its spin
  float _motorTorque = 0.0f;         ///< N·m, any sign (negative drives backwards)
  float _brakeTorque = 0.0f;         ///< N·m, >= 0
  float _steerAngle = 0.0f;          ///< degrees about the wheel's up axis, positive to the right
  float _forwardFriction = 1.0f;     ///< >= 0: rolling grip as a multiple of the suspension force
  float _sidewaysFriction = 1.0f;    ///< >= 0: side grip as a multiple of the suspension force
  int _layerMask = ~(1 << 2);        ///< layers the ray hits (default: all but "Ignore Raycast")
  Unshared<detail::WheelState*> _state;
};

}  // namespace engine
