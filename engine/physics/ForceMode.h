#pragma once

namespace engine {

/// How a force or torque added to a body is applied.
enum class ForceMode {
  Force,          ///< newtons, integrated over the next step, scaled by 1 / mass
  Acceleration,   ///< integrated over the next step, independent of mass
  Impulse,        ///< newton-seconds, applied at once, scaled by 1 / mass
  VelocityChange  ///< applied at once, independent of mass
};

}  // namespace engine
