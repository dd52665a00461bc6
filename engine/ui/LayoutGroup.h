#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

/// Space kept free inside a layout group's rectangle, canvas units.
struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

/// Places the active children of its object (those with a RectTransform and not marked
/// to ignore layout) each frame, before the interface handles input and before it draws.
/// Children end up anchored to the group's top-left corner.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void Fields(FieldVisitor& v) override;

  /// Places the children inside `rect`, this object's own rectangle.
  virtual void SetLayout(const UiRect& rect) = 0;
  /// The size that holds every child with padding and spacing.
  virtual Vec2 PreferredSize() const = 0;

  /// The size a child asks for: a LayoutElement's preferred size, else the preferred
  /// size of its own layout group when a ContentSizeFitter sizes it, else its current size.
  static Vec2 PreferredSizeOf(const RectTransform& child);
  /// Current size of a child inside a parent rectangle of `parentSize`.
  static Vec2 CurrentSize(const RectTransform& child, const Vec2& parentSize);

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  /// Puts a child's top-left corner at `offset` (x right, y down) from `rect`'s top-left.
  static void Place(RectTransform& child, const Vec2& offset, const Vec2& size);
  /// Fraction of free space that goes before the block along x (0, 0.5, 1) and along y.
  Vec2 AlignmentFractions() const;
};

}  // namespace engine
