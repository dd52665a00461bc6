#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A contact between two colliders, as handed to OnCollisionEnter/Stay/Exit of one side.
/// Everything is seen from the receiving side: `collider`, `gameObject` and `rigidbody`
/// are the other side's. The object lives only for the call; copy what you keep.
class Collision {
 public:
  /// Velocity of the other body minus this body's, taken before the step's solver ran
  /// (so at first contact it is the approach speed).
  Vec3 relativeVelocity{0.0f};
  /// Total impulse the solver applied to this side during the step (N·s).
  Vec3 impulse{0.0f};
  std::vector<ContactPoint> contacts;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  /// Null when the other collider is static.
  Rigidbody* rigidbody = nullptr;
  /// The other body's transform, or the other collider's when it has no body.
  Transform* transform = nullptr;

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
