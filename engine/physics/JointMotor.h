#pragma once

namespace engine {

/// A hinge motor: drives the hinge towards `targetVelocity` (degrees per second) with at
/// most `force` (newton-metres).
struct JointMotor {
  float targetVelocity = 0.0f;
  float force = 0.0f;
  bool freeSpin = false;
};

}  // namespace engine
