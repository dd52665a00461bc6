/*
 * Builds an object around its transform, stores the components it owns, and passes messages to its
 * behaviours. Changes to layer, activity or components are recorded here first and then reported
 * to the scene.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene* owner, std::string objectName) : name(std::move(objectName)), _scene(owner) {
  // The transform skips Attach, so its back pointer and clone function are set by hand.
  auto t = std::make_unique<Transform>();
  t->_gameObject = this;
  t->_clone = &ComponentCloner<Transform>::Clone;
  _transform = t.get();
  _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::IsLiveScene() const { return _scene && _scene->IsLive(); }

void GameObject::SetLayer(int layer) {
  // Clamped before the comparison: 40 becomes 31, and on an object already at 31 nothing is
  // reported.
  layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  if (layer == _layer) return;
  _layer = layer;
  if (_scene) _scene->LayerChanged(*this);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  if (_scene) _scene->RefreshActivity(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._gameObject = this;
  _components.push_back(std::move(component));
  if (_scene) _scene->ComponentAdded(c);
}

bool GameObject::SendMessage(std::string_view message) {
  bool handled = false;
  // Indexing stays valid if a handler adds a component and the vector reallocates. The call stands
  // left of the or, so later behaviours still get the message after one has handled it.
  for (size_t i = 0; i < _components.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(_components[i].get()); b && !b->IsDestroying())
      handled = b->OnMessage(message) || handled;
  return handled;
}

bool GameObject::SendMessage(std::string_view message, const MessageArgument& argument) {
  bool handled = false;
  for (size_t i = 0; i < _components.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(_components[i].get()); b && !b->IsDestroying())
      handled = b->OnMessageWithArgument(message, argument) || handled;
  return handled;
}

}  // namespace engine
