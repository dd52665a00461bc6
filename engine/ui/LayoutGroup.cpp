/*
 * Holds what layout groups share: choosing the children that take part, finding the size each asks
 * for, and writing a placement into its RectTransform. Sizes and offsets are in canvas units;
 * offsets count down from the top, while rectangles have y pointing up, and Place converts between
 * the two.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypeCache.h"

namespace engine {

void LayoutGroup::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("padding.left", padding.left);
  v("padding.right", padding.right);
  v("padding.top", padding.top);
  v("padding.bottom", padding.bottom);
  v("childAlignment", childAlignment);
}

// Keeps the order of the transform's children. A disabled LayoutElement does not take its object
// out of the layout.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().Children()) {
    GameObject& go = child->gameObject();
    if (!go.ActiveInHierarchy() || go.IsDestroying()) continue;
    auto* rt = UiTypeCache::Find<RectTransform>(go, UiTypeCache::RectTransformKind);
    if (!rt) continue;
    const auto* le = UiTypeCache::Find<LayoutElement>(go, UiTypeCache::LayoutElementKind);
    if (le && le->Enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

// Anchors spanning 0 to 1 in a parent 200 wide with a sizeDelta of -20 give 180.
Vec2 LayoutGroup::CurrentSize(const RectTransform& child, const Vec2& parentSize) {
  return (child.anchorMax - child.anchorMin) * parentSize + child.sizeDelta;
}

// Later sources win: sizeDelta, then an enabled fitter, then an enabled LayoutElement. The last
// one works per axis, so a negative preferred width keeps the width found so far.
Vec2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
  const GameObject& go = child.gameObject();
  Vec2 size = child.sizeDelta;  // children of a group are anchored to a corner, so this is their size
  const auto* fitter = UiTypeCache::Find<ContentSizeFitter>(go, UiTypeCache::ContentSizeFitterKind);
  if (fitter && fitter->Enabled()) size = fitter->PreferredSize(size);
  if (const auto* le = UiTypeCache::Find<LayoutElement>(go, UiTypeCache::LayoutElementKind); le && le->Enabled()) {
    if (le->preferredWidth >= 0.0f) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0.0f) size.y = le->preferredHeight;
  }
  return size;
}

// Overwrites the child's anchors, size and position but respects its pivot. With offset.y 10,
// height 40 and pivot.y 0.5 the pivot lands at -10 - 20 = -30, which puts the top edge at -10.
void LayoutGroup::Place(RectTransform& child, const Vec2& offset, const Vec2& size) {
  child.anchorMin = Vec2{0.0f, 1.0f};
  child.anchorMax = Vec2{0.0f, 1.0f};
  child.sizeDelta = size;
  child.anchoredPosition = {offset.x + size.x * child.pivot.x, -offset.y - size.y * (1.0f - child.pivot.y)};
}

// Relies on TextAnchor being numbered row by row from the upper left, three to a row: value 5
// gives (1, 0.5), right and middle.
Vec2 LayoutGroup::AlignmentFractions() const {
  const int a = static_cast<int>(childAlignment);
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

}  // namespace engine
