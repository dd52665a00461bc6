#pragma once
#include "engine/base/Math.h"

namespace engine {

class Collider;

/// One point of a contact, seen from the object that receives the notification.
struct ContactPoint {
  Vec3 point{0.0f};                 ///< m, world space; midway between the two surfaces
  Vec3 normal{0.0f};                ///< unit length; points from the other collider towards this one
  float separation = 0.0f;          ///< m, about -0.1 to 0.02; negative when the colliders overlap
  Collider* thisCollider = nullptr;   ///< the receiving side's collider
  Collider* otherCollider = nullptr;  ///< the other side's collider
};

}  // namespace engine
