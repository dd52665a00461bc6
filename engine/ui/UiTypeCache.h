#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

/// Which interface roles a component plays, remembered per concrete type, so that the
/// per-frame walk over every canvas does not pay for a chain of dynamic casts on every
/// component of every element.
class UiTypeCache {
 public:
  enum Kind : unsigned {
    RectTransformKind = 1u << 0,
    GraphicKind = 1u << 1,
    CanvasGroupKind = 1u << 2,
    LayoutGroupKind = 1u << 3,
    ContentSizeFitterKind = 1u << 4,
    RectMask2DKind = 1u << 5,
    LayoutElementKind = 1u << 6,
  };
  static unsigned KindsOf(const Component& component);

  /// The first component of `object` with role `kind`, cast to T (T must be that role's type).
  template <class T>
  static T* Find(const GameObject& object, Kind kind) {
    for (const auto& c : object.Components())
      if (KindsOf(*c) & kind) return static_cast<T*>(c.get());
    return nullptr;
  }
};

}  // namespace engine
