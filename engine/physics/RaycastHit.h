#pragma once
#include "engine/base/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// One hit of a ray or a sphere cast. The pointers stay valid until the end of the
/// frame (destruction runs after rendering); keep a Ref<> to hold on to them longer.
struct RaycastHit {
  Vec3 point{0.0f};              ///< m, world space; (0,0,0) for a sphere cast that starts inside
  Vec3 normal{0.0f};             ///< unit length, out of the surface hit (against the sweep when it starts inside)
  float distance = 0.0f;         ///< m, 0 to the query's distance (at most 10 km)
  Collider* collider = nullptr;  ///< the collider hit
  Rigidbody* rigidbody = nullptr;  ///< the body the collider belongs to; null for a static collider

  /// The body's transform when there is a body, otherwise the collider's.
  Transform* transform() const;
};

}  // namespace engine
