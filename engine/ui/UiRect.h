#pragma once
#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace engine {

/// An axis-aligned rectangle by its corners, y up.
struct UiRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  static UiRect FromPositionSize(const Vec2& position, const Vec2& size) { return {position, position + size}; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  /// The point at fractions `t` of the way across, (0, 0) being the bottom-left corner.
  Vec2 PointAt(const Vec2& t) const { return min + (max - min) * t; }
  UiRect Intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine

namespace engine {

/// A 2D affine matrix: translate, then rotate by `radians`, then scale (applied right to left).
inline Mat3 Affine2D(const Vec2& translation, float radians = 0.0f, const Vec2& scale = Vec2{1.0f}) {
  const float c = std::cos(radians), s = std::sin(radians);
  Mat3 m(1.0f);
  m[0] = Vec3{c * scale.x, s * scale.x, 0.0f};
  m[1] = Vec3{-s * scale.y, c * scale.y, 0.0f};
  m[2] = Vec3{translation.x, translation.y, 1.0f};
  return m;
}
inline Vec2 TransformPoint2D(const Mat3& m, const Vec2& p) {
  const Vec3 r = m * Vec3{p.x, p.y, 1.0f};
  return {r.x, r.y};
}
/// How many pixels one unit along x of this space covers (rotation ignored).
inline float PixelsPerUnit2D(const Mat3& m) { return std::sqrt(std::fabs(m[0][0] * m[1][1] - m[0][1] * m[1][0])); }

}  // namespace engine
