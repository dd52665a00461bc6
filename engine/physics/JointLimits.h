#pragma once

namespace engine {

/// Angle limits of a hinge, in degrees from the pose the joint was made in.
struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
  float bounciness = 0.0f;
};

}  // namespace engine
