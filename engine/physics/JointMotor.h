#pragma once

namespace engine {

/// A hinge motor: drives the hinge towards `targetVelocity` (degrees per second) with at
/// most `force` (newton-metres).
struct JointMotor {
  float targetVelocity = 0.0f;  ///< degrees per second, any sign
  float force = 0.0f;           ///< newton-metres, >= 0: the most torque the motor gives
  bool freeSpin = false;        ///< true: the motor is off and the hinge turns freely
};

}  // namespace engine
