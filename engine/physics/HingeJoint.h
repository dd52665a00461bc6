#pragma once
#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"
#include "engine/physics/JointMotor.h"

namespace engine {

/// Lets the body turn about the joint's axis through the anchor, optionally within
/// limits and driven by a motor.
class HingeJoint final : public Joint {
 public:
  HingeJoint() = default;
  HingeJoint(const HingeJoint&) = default;

  bool UseLimits() const { return _useLimits; }
  void SetUseLimits(bool on);
  JointLimits Limits() const { return _limits; }
  void SetLimits(const JointLimits& limits);
  bool UseMotor() const { return _useMotor; }
  void SetUseMotor(bool on);
  JointMotor Motor() const { return _motor; }
  void SetMotor(const JointMotor& motor);

  /// Current angle in degrees from the pose the joint was made in.
  float Angle() const;
  /// Current turning speed about the axis in degrees per second.
  float Velocity() const;

  void Fields(FieldVisitor& v) override;

 private:
  bool _useLimits = false;  ///< the angle stays within `_limits`
  JointLimits _limits;      ///< degrees from the pose the joint was made in
  bool _useMotor = false;   ///< `_motor` drives the hinge
  JointMotor _motor;        ///< degrees per second and N·m
};

}  // namespace engine
