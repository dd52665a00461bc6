/*
 * Reaches the transform and scene through the owning object, and notifies the scene only when the
 * enabled flag really changes.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }

Scene* Component::scene() const { return _gameObject ? _gameObject->scene() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (Scene* s = scene()) s->RefreshComponent(*this);
}

}  // namespace engine
