/*
 * Measures an object by its enabled layout group, or failing that its enabled text, and applies
 * the result to the fitted axes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {

void ContentSizeFitter::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("horizontalFit", horizontalFit);
  v("verticalFit", verticalFit);
}

Vec2 ContentSizeFitter::PreferredSize(const Vec2& current) const {
  Vec2 preferred = current;
  // A disabled group falls through to the text. With neither, `preferred` stays at `current`, so a
  // fitted axis keeps its size.
  if (const auto* group = gameObject().GetComponent<LayoutGroup>(); group && group->Enabled()) {
    preferred = group->PreferredSize();
  } else if (const auto* text = gameObject().GetComponent<Text>(); text && text->Enabled()) {
    preferred.x = text->PreferredWidth();
    preferred.y = text->PreferredHeight();
  }
  Vec2 out = current;
  if (horizontalFit == FitMode::PreferredSize) out.x = preferred.x;
  if (verticalFit == FitMode::PreferredSize) out.y = preferred.y;
  return out;
}

}  // namespace engine
