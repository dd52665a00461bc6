#include "game/framework/Utilities/TransformEx.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Orvane::Utilities {

void TransformEx::Clear(engine::Transform& container) {
  // Copied first: destroying may change the child list under the loop.
  const std::vector<engine::Transform*> children = container.Children();
  for (engine::Transform* child : children) {
    engine::GameObject& go = child->gameObject();
    if (go.IsDestroying()) continue;
    go.SetActive(false);
    engine::Destroy(go);
  }
}

}  // namespace Orvane::Utilities
