#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in cells of `cellSize`, filled row by row from the top-left. The column
/// count follows the width, or is fixed (or derived from a fixed row count).
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100.0f};
  Vec2 spacing{0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Fields(FieldVisitor& v) override;
  void SetLayout(const UiRect& rect) override;
  Vec2 PreferredSize() const override;

  /// Columns used for `count` children in a rectangle `width` wide.
  int Columns(int count, float width) const;
};

}  // namespace engine
