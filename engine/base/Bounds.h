/*
 * Keeps a box as centre and half extents, so containment and overlap reduce to comparing centre
 * distances on each axis, with touching faces counted as inside. Growing a box goes through its
 * corners and back through FromMinMax. A default box is a point at the origin, so encapsulating
 * into it also takes in the origin.
 */
#pragma once
#include <algorithm>

#include "engine/base/Math.h"

namespace engine {

/// An axis-aligned box by centre and half extents.
struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};

  Bounds() = default;
  Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vec3& mn, const Vec3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
  bool Contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& o) const {
    const Vec3 d = glm::abs(o.center - center);
    const Vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
  void Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
  }
  Vec3 ClosestPoint(const Vec3& p) const { return glm::clamp(p, Min(), Max()); }
  /// The bounds of this box after a transform (all eight corners).
  Bounds Transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    Vec3 e{0.0f};
    // Each new half extent sums absolute matrix entries times the old ones: unit extents turned 45
    // degrees about z give x = 0.707 + 0.707 = 1.414.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
  }
};

}  // namespace engine
