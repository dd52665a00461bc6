/*
 * Folds the enabled groups on an object and its ancestors into one alpha and two input switches,
 * walking up from the object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTypeCache.h"

namespace engine {

void CanvasGroup::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
  v("ignoreParentGroups", ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::For(const GameObject& object) {
  Effect e;
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().Components()) {
      // The kind check makes the cast below valid. A disabled group neither contributes nor stops
      // the walk.
      if (!(UiTypeCache::KindsOf(*c) & UiTypeCache::CanvasGroupKind) || !c->Enabled()) continue;
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      // The walk ends after this object, so groups beside this one still count.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
