/*
 * Collects point lists, one per outline, and flattens curves as they arrive. Pen-style calls
 * extend the last outline until Close, while the shape helpers hand a whole outline to AddPolygon,
 * which also ends the pen's run.
 */
#include "engine/ui/VectorPath.h"

namespace engine {

namespace {
constexpr int CurveSegments = 16;
}

VectorPath& VectorPath::MoveTo(const Vec2& p) {
  _outlines.push_back({p});
  _open = true;
  return *this;
}

VectorPath& VectorPath::LineTo(const Vec2& p) {
  // With no open outline the segment becomes a MoveTo its end point, so `back()` is not called on
  // an empty list.
  if (!_open) return MoveTo(p);
  _outlines.back().push_back(p);
  return *this;
}

VectorPath& VectorPath::QuadTo(const Vec2& c, const Vec2& p) {
  if (!_open) return MoveTo(p);
  // Copied by value, because the push_back calls below may move the points in memory.
  const Vec2 a = _outlines.back().back();
  // Starts at 1 as the start point is already stored; at i = 16, t is 1 and the curve ends on `p`.
  for (int i = 1; i <= CurveSegments; ++i) {
    const float t = static_cast<float>(i) / CurveSegments, u = 1.0f - t;
    _outlines.back().push_back(a * (u * u) + c * (2.0f * u * t) + p * (t * t));
  }
  return *this;
}

VectorPath& VectorPath::CubicTo(const Vec2& c1, const Vec2& c2, const Vec2& p) {
  if (!_open) return MoveTo(p);
  const Vec2 a = _outlines.back().back();
  for (int i = 1; i <= CurveSegments; ++i) {
    const float t = static_cast<float>(i) / CurveSegments, u = 1.0f - t;
    _outlines.back().push_back(a * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + p * (t * t * t));
  }
  return *this;
}

VectorPath& VectorPath::Close() {
  // Adds no closing point; the next segment merely starts a new outline.
  _open = false;
  return *this;
}

VectorPath& VectorPath::AddPolygon(const std::vector<Vec2>& points) {
  // Fewer than three points enclose no area and are dropped, yet the open outline still ends.
  if (points.size() >= 3) _outlines.push_back(points);
  _open = false;
  return *this;
}

VectorPath& VectorPath::AddRect(const Vec2& min, const Vec2& max) {
  return AddPolygon({min, {max.x, min.y}, max, {min.x, max.y}});
}

VectorPath& VectorPath::AddCircle(const Vec2& c, float r, bool clockwise) {
  std::vector<Vec2> pts;
  const int n = 48;
  for (int i = 0; i < n; ++i) {
    const float a = (clockwise ? -1.0f : 1.0f) * 2.0f * Pi * static_cast<float>(i) / n;
    pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return AddPolygon(pts);
}

VectorPath& VectorPath::AddLine(const Vec2& a, const Vec2& b, float width) {
  const Vec2 d = b - a;
  const float len = glm::length(d);
  if (len <= 0.0f) return *this;
  // Half the width, at right angles to the line: (0,0) to (10,0) with width 2 gives n = (0,1) and
  // corners (0,-1), (10,-1), (10,1), (0,1).
  const Vec2 n = Vec2{-d.y, d.x} / len * (width * 0.5f);
  return AddPolygon({a - n, b - n, b + n, a + n});
}

}  // namespace engine
