/*
 * Lays children out in a line for both the horizontal and the vertical group. The code indexes
 * vectors by a main axis, along the line, and a cross axis, so one path serves both directions.
 * SetLayout first collects sizes and flexible weights, then shares out free space, then places the
 * children; PreferredSize measures with the same rules but leaves out stretching.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypeCache.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("spacing", spacing);
  v("childControlWidth", childControlWidth);
  v("childControlHeight", childControlHeight);
  v("childForceExpandWidth", childForceExpandWidth);
  v("childForceExpandHeight", childForceExpandHeight);
  v("reverseArrangement", reverseArrangement);
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  const int main = _vertical ? 1 : 0, cross = 1 - main;
  const auto children = LayoutChildren();
  Vec2 size{0.0f};
  for (const RectTransform* c : children) {
    // An axis the group does not control keeps the child's own size, as SetLayout does.
    Vec2 s = PreferredSizeOf(*c);
    if (!childControlWidth) s.x = c->sizeDelta.x;
    if (!childControlHeight) s.y = c->sizeDelta.y;
    size[main] += s[main];
    size[cross] = std::max(size[cross], s[cross]);
  }
  // The guard matters because size() is unsigned, and 0 - 1 would wrap to a huge gap count.
  if (!children.empty()) size[main] += spacing * static_cast<float>(children.size() - 1);
  return size + Vec2{padding.Horizontal(), padding.Vertical()};
}

void HorizontalOrVerticalLayoutGroup::SetLayout(const UiRect& rect) {
  auto children = LayoutChildren();
  if (children.empty()) return;
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const int main = _vertical ? 1 : 0, cross = 1 - main;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  // Padding larger than the rectangle leaves an inner size of 0, so stretched children never get a
  // negative size.
  const Vec2 inner = glm::max(rect.Size() - Vec2{padding.Horizontal(), padding.Vertical()}, Vec2{0.0f});

  std::vector<Vec2> sizes;
  std::vector<float> flexible;
  float used = spacing * static_cast<float>(children.size() - 1), flexTotal = 0.0f;
  for (RectTransform* c : children) {
    Vec2 s = PreferredSizeOf(*c);
    if (!control[0]) s.x = c->sizeDelta.x;
    if (!control[1]) s.y = c->sizeDelta.y;
    if (control[cross] && expand[cross]) s[cross] = inner[cross];
    sizes.push_back(s);
    float flex = expand[main] ? 1.0f : 0.0f;
    if (const auto* le = UiTypeCache::Find<LayoutElement>(c->gameObject(), UiTypeCache::LayoutElementKind);
        le && le->Enabled()) {
      const float f = _vertical ? le->flexibleHeight : le->flexibleWidth;
      // An enabled element's weight of 0 or more replaces the force-expand default, so 0 opts a
      // child out. A negative weight leaves the default in place.
      if (f >= 0.0f) flex = f;
    }
    // An uncontrolled child gets weight 0 and keeps its size, but still needs an entry because the
    // lists are matched by index.
    flexible.push_back(control[main] ? flex : 0.0f);
    flexTotal += flexible.back();
    used += s[main];
  }
  float free = inner[main] - used;
  if (free > 0.0f && flexTotal > 0.0f) {
    // With 80 free and weights 1, 1 and 2, the children grow by 20, 20 and 40. The space is then
    // used up, so alignment along the line has no effect.
    for (size_t i = 0; i < sizes.size(); ++i) sizes[i][main] += free * flexible[i] / flexTotal;
    free = 0.0f;
  }
  // Offsets run right and down from the top-left corner.
  const Vec2 align = AlignmentFractions();
  const float alignMain = _vertical ? align.y : align.x;
  const float alignCross = _vertical ? align.x : align.y;
  const float startPad = _vertical ? padding.top : padding.left;
  const float crossPad = _vertical ? padding.left : padding.top;
  // When children need more than there is, `free` is negative and counts as 0, so the line starts
  // at the padding and runs over the far end.
  float pos = startPad + std::max(free, 0.0f) * alignMain;
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 offset;
    offset[main] = pos;
    offset[cross] = crossPad + (inner[cross] - sizes[i][cross]) * alignCross;
    Place(*children[i], offset, sizes[i]);
    pos += sizes[i][main] + spacing;
  }
}

}  // namespace engine
