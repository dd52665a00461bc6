#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/MessageArgument.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

/// Copies components of a known type; set when the component is added.
template <class T>
struct ComponentCloner {
  static std::unique_ptr<Component> Clone(const Component& c) {
    static_assert(std::is_copy_constructible_v<T>,
                  "components are cloned by copy: wrap per-instance state in engine::Unshared");
    auto copy = std::make_unique<T>(static_cast<const T&>(c));
    copy->_clone = &Clone;
    return copy;
  }
};

/// A node of a scene: a name, a tag, a layer, an active flag, a transform and components.
class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  Transform& transform() const { return *_transform; }
  Scene* scene() const { return _scene; }

  int Layer() const { return _layer; }
  /// Layers 0 to 31; engine worlds are told so that filtering follows.
  void SetLayer(int layer);
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  /// Handed to Destroy and waiting for the end of the frame.
  bool IsDestroying() const { return _destroying; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->_clone = &ComponentCloner<T>::Clone;
    c->_contactEvents = ContactEventsOf<T>();
    T& result = *c;
    Attach(std::move(c));
    return result;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->Children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// This object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->Parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  /// Calls OnMessage(name) on every behaviour of this object; true when one handled it.
  bool SendMessage(std::string_view message);
  /// Calls OnMessageWithArgument(name, argument) on every behaviour of this object; true when one handled it.
  bool SendMessage(std::string_view message, const MessageArgument& argument);

 private:
  friend class Scene;
  GameObject(Scene* scene, std::string objectName);
  void Attach(std::unique_ptr<Component> component);
  bool IsLiveScene() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : _transform->Children()) child->gameObject().CollectInChildren(out, includeInactive);
  }

  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroying = false;
  bool _persistent = false;
  size_t _index = 0;  // in the scene's object list
};

}  // namespace engine
