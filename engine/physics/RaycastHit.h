#pragma once
#include "engine/base/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// One hit of a ray or a sphere cast. The pointers stay valid until the end of the
/// frame (destruction runs after rendering); keep a Ref<> to hold on to them longer.
struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  /// The body the collider belongs to, or null for a static collider.
  Rigidbody* rigidbody = nullptr;

  /// The body's transform when there is a body, otherwise the collider's.
  Transform* transform() const;
};

}  // namespace engine
