/*
 * Arranges children in equal cells, row by row. Columns decides the column count for both
 * measuring and placing, so a grid with a known width asks for the height that SetLayout will fill
 * at that width. Row counts follow from the columns by rounding up.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("constraint", constraint);
  v("constraintCount", constraintCount);
}

int GridLayoutGroup::Columns(int count, float width) const {
  const int n = std::max(count, 1);
  switch (constraint) {
    case Constraint::FixedColumnCount: return std::max(constraintCount, 1);
    // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return std::max(1, (n + std::max(constraintCount, 1) - 1) / std::max(constraintCount, 1));
    case Constraint::Flexible: break;
  }
  // Cells have one gap fewer than their number, so one spacing is added to let each cell count as
  // cell plus gap. Width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3.
  const float inner = width - padding.Horizontal() + spacing.x;
  const float step = cellSize.x + spacing.x;
  // The small addition keeps an exact fit from rounding down to one column less. A step of zero or
  // below would make the division meaningless, so everything goes in one row.
  const int fit = step > 0.0f ? static_cast<int>(std::floor(inner / step + 1e-4f)) : n;
  return std::clamp(fit, 1, n);
}

Vec2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  // Without a width to go by, a flexible grid prefers a square-ish block.
  int cols = constraint == Constraint::Flexible ? std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))))
                                                : Columns(n, 0.0f);
  if (constraint == Constraint::Flexible) {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const UiRect own = rt ? rt->Rect() : UiRect{};
    if (own.Width() > 0.0f) cols = Columns(n, own.Width());
  }
  const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  // Columns beyond the number of children take no space.
  const int c = n == 0 ? 0 : std::min(cols, n);
  return {padding.Horizontal() + static_cast<float>(c) * cellSize.x + static_cast<float>(std::max(c - 1, 0)) * spacing.x,
          padding.Vertical() + static_cast<float>(rows) * cellSize.y +
              static_cast<float>(std::max(rows - 1, 0)) * spacing.y};
}

void GridLayoutGroup::SetLayout(const UiRect& rect) {
  const auto children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const int cols = Columns(n, rect.Width());
  const int rows = (n + cols - 1) / cols;
  const int usedCols = std::min(cols, n);
  const Vec2 block{static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x,
                   static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  const Vec2 inner = rect.Size() - Vec2{padding.Horizontal(), padding.Vertical()};
  const Vec2 align = AlignmentFractions();
  // Spare space is shared out by the alignment fractions. It is negative when the block is larger
  // than the inner area, and the block then overflows according to the same fractions.
  const Vec2 start{padding.left + (inner.x - block.x) * align.x, padding.top + (inner.y - block.y) * align.y};
  for (int i = 0; i < n; ++i) {
    // With 3 columns, child 4 lands in column 1, row 1, counting from 0.
    const int col = i % cols, row = i / cols;
    Place(*children[static_cast<size_t>(i)],
          start + Vec2{static_cast<float>(col) * (cellSize.x + spacing.x), static_cast<float>(row) * (cellSize.y + spacing.y)},
          cellSize);
  }
}

}  // namespace engine
