#pragma once

namespace engine {

/// Angle limits of a hinge, in degrees from the pose the joint was made in.
struct JointLimits {
  float min = 0.0f;         ///< degrees, -180 to 180, at most `max`
  float max = 0.0f;         ///< degrees, -180 to 180; below `min` leaves the hinge free
  float bounciness = 0.0f;  ///< 0 (stops dead) to 1 (bounces back at full speed); kept, not used by the solver
};

}  // namespace engine
