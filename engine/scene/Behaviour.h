#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/MessageArgument.h"
#include "engine/scene/Routine.h"

namespace engine {

class Collider;
class Collision;
class Rigidbody;

/// A scripted component: the frame loop calls its steps while it is enabled and its
/// object is active. Physics, visibility and particle notifications arrive here too.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other) {}

  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnJointBreak(float /*breakForce*/) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnParticleCollision(GameObject& /*other*/) {}
  /// A named operation called by animation events and messages; return true when handled.
  virtual bool OnMessage(std::string_view /*name*/) { return false; }
  /// The same operation with the message's argument (an animation event's int, float and
  /// text): receivers that need it override this one; by default it runs OnMessage(name).
  virtual bool OnMessageWithArgument(std::string_view name, const MessageArgument& /*argument*/) {
    return OnMessage(name);
  }

  /// Starts a timed routine; it runs at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  /// Calls `action` after `delaySeconds` of game time; switching the object off does not stop it.
  void Invoke(std::function<void()> action, float delaySeconds);
  /// Calls `action` after `delaySeconds` and then every `repeatSeconds`.
  void InvokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds);
  /// Cancels every pending delayed call of this behaviour.
  void CancelInvoke();
  bool IsInvoking() const;

 private:
  friend class Scene;
};

/// The contact handlers `T` overrides, from its declarations: a handler found in
/// `Behaviour` itself is the empty default. One that cannot be told (not accessible)
/// counts as handled.
template <class T>
constexpr std::uint8_t ContactEventsOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    using OnCollision = void (Behaviour::*)(const Collision&);
    using OnTrigger = void (Behaviour::*)(Collider&);
    std::uint8_t m = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>; })
      m |= ContactEvent::CollisionEnter;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>; })
      m |= ContactEvent::CollisionStay;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>; })
      m |= ContactEvent::CollisionExit;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>; })
      m |= ContactEvent::TriggerEnter;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>; })
      m |= ContactEvent::TriggerStay;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>; })
      m |= ContactEvent::TriggerExit;
    return m;
  }
}

}  // namespace engine
