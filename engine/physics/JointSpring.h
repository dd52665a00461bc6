#pragma once

namespace engine {

/// A spring with a damper: wheel suspension.
struct JointSpring {
  float spring = 0.0f;
  float damper = 0.0f;
  /// Rest point along the travel, 0 fully extended to 1 fully compressed.
  float targetPosition = 0.0f;
};

}  // namespace engine
