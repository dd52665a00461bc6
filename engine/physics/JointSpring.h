#pragma once

namespace engine {

/// A spring with a damper: wheel suspension.
struct JointSpring {
  float spring = 0.0f;          ///< N/m, >= 0: force per metre of compression
  float damper = 0.0f;          ///< N·s/m, >= 0: force per m/s of compression speed
  float targetPosition = 0.0f;  ///< 0 (fully extended) to 1 (fully compressed); kept, not used by wheels
};

}  // namespace engine
