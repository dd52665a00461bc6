#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in a row or a column, `spacing` apart. With `childControl...` the group
/// sets that size to the child's preferred size, and with `childForceExpand...` it
/// also shares out the space left over (along the row) or fills the cross axis.
/// Without control a child keeps its own size and is only moved.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void Fields(FieldVisitor& v) override;
  void SetLayout(const UiRect& rect) override;
  Vec2 PreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

 private:
  bool _vertical;
};

}  // namespace engine
