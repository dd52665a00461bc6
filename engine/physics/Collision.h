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
  Vec3 relativeVelocity{0.0f};  ///< m/s; the other body's velocity minus this one's, before the step's solver (at enter: the approach speed)
  Vec3 impulse{0.0f};           ///< N·s, >= 0 in length; the solver's total push on this side in the step (normal and friction)
  std::vector<ContactPoint> contacts;  ///< the step's points, at least one for enter and stay; empty for exit
  Collider* collider = nullptr;        ///< the other side's collider (a compound's child)
  GameObject* gameObject = nullptr;    ///< the other collider's object
  Rigidbody* rigidbody = nullptr;      ///< the other side's body; null when it is static
  Transform* transform = nullptr;      ///< the other body's transform, or the other collider's when it has no body

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
