#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// Closed outlines for icons, in a view box with y up. Curves are flattened to line
/// segments as they are added. Holes are outlines wound the other way (non-zero rule) or
/// any nested outline (even-odd rule).
class VectorPath {
 public:
  enum class FillRule { NonZero, EvenOdd };

  Vec2 viewBox{1.0f, 1.0f};
  FillRule fillRule = FillRule::NonZero;

  VectorPath() = default;
  explicit VectorPath(const Vec2& box) : viewBox(box) {}

  VectorPath& MoveTo(const Vec2& p);
  VectorPath& LineTo(const Vec2& p);
  VectorPath& QuadTo(const Vec2& control, const Vec2& p);
  VectorPath& CubicTo(const Vec2& c1, const Vec2& c2, const Vec2& p);
  VectorPath& Close();

  VectorPath& AddPolygon(const std::vector<Vec2>& points);
  VectorPath& AddRect(const Vec2& min, const Vec2& max);
  /// A circle; `clockwise` winds it the other way, to cut a hole with the non-zero rule.
  VectorPath& AddCircle(const Vec2& centre, float radius, bool clockwise = false);
  /// A straight stroke from `a` to `b` as a filled quad of the given width.
  VectorPath& AddLine(const Vec2& a, const Vec2& b, float width);

  const std::vector<std::vector<Vec2>>& Outlines() const { return _outlines; }

 private:
  std::vector<std::vector<Vec2>> _outlines;
  bool _open = false;
};

}  // namespace engine
