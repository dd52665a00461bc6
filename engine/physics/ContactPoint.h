#pragma once
#include "engine/base/Math.h"

namespace engine {

class Collider;

/// One point of a contact, seen from the object that receives the notification.
struct ContactPoint {
  Vec3 point{0.0f};
  /// Points from the other collider towards this one.
  Vec3 normal{0.0f};
  /// Negative when the colliders overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine
