#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Fields.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

/// Something attached to a game object. Engine components (colliders, renderers,
/// sources) use the creation, enable, disable and destroy steps to join and leave
/// their worlds; game code derives from Behaviour.
/// The contact and trigger notifications a component type may handle (bits).
namespace ContactEvent {
inline constexpr std::uint8_t CollisionEnter = 1, CollisionStay = 2, CollisionExit = 4, TriggerEnter = 8,
                              TriggerStay = 16, TriggerExit = 32;
}  // namespace ContactEvent

class Component : public Object {
 public:
  Component() = default;
  /// A copy keeps field values and the enabled flag, nothing of the original's life.
  Component(const Component& other)
      : Object(other), _enabled(other._enabled), _contactEvents(other._contactEvents) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  Scene* scene() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy, in a running scene.
  bool IsActiveAndEnabled() const { return _enableNotified; }

  /// Every field of the component, once. Derived classes call the base first.
  virtual void Fields(FieldVisitor&) {}

  // Lifecycle steps, in the order the frame loop gives them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// True once the component has been handed to `Destroy` (it still lives until the frame ends).
  bool IsDestroying() const { return _destroying; }
  /// The `ContactEvent`s its type overrides a handler for, decided once per type when it
  /// is added (`GameObject::AddComponent`); physics tells it nothing else. 0 for
  /// everything that is not a behaviour.
  std::uint8_t ContactEvents() const { return _contactEvents; }

 private:
  friend class GameObject;
  friend class Scene;
  template <class T>
  friend struct ComponentCloner;

  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  GameObject* _gameObject = nullptr;
  CloneFn _clone = nullptr;
  bool _enabled = true;
  std::uint8_t _contactEvents = 0;
  bool _awoken = false;
  bool _enableNotified = false;
  bool _destroying = false;
  int _slot = -1;  // index in the scene's behaviour list

 protected:
  /// For behaviours: the start step is still owed.
  bool _startPending = false;
  bool _started = false;
};

}  // namespace engine
