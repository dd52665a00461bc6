#include "engine/ui/UiTypeCache.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

unsigned UiTypeCache::KindsOf(const Component& c) {
  // Keyed by the type's identity object; a type seen through two of them is merely
  // looked at twice.
  // A scene holds a few dozen component types at most, so a short list beats hashing.
  static auto* cache = new std::vector<std::pair<const std::type_info*, unsigned>>();
  const std::type_info* type = &typeid(c);
  for (const auto& [t, k] : *cache)
    if (t == type) return k;
  unsigned kinds = 0;
  if (dynamic_cast<const RectTransform*>(&c)) kinds |= RectTransformKind;
  if (dynamic_cast<const Graphic*>(&c)) kinds |= GraphicKind;
  if (dynamic_cast<const CanvasGroup*>(&c)) kinds |= CanvasGroupKind;
  if (dynamic_cast<const LayoutGroup*>(&c)) kinds |= LayoutGroupKind;
  if (dynamic_cast<const ContentSizeFitter*>(&c)) kinds |= ContentSizeFitterKind;
  if (dynamic_cast<const RectMask2D*>(&c)) kinds |= RectMask2DKind;
  if (dynamic_cast<const LayoutElement*>(&c)) kinds |= LayoutElementKind;
  cache->emplace_back(type, kinds);
  return kinds;
}

}  // namespace engine
