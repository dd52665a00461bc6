#pragma once
#include "engine/base/Bounds.h"
#include "engine/base/Math.h"

namespace engine {

/// The six planes of a view volume, taken from a projection times view matrix.
struct Frustum {
  Vec4 planes[6];

  static Frustum FromMatrix(const Mat4& viewProjection) {
    const Mat4& m = viewProjection;
    auto row = [&](int i) { return Vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    return Frustum{{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
  }

  bool Intersects(const Bounds& b) const {
    for (const Vec4& p : planes) {
      const Vec3 n{p};
      // The box corner furthest along the plane's normal decides.
      if (glm::dot(n, b.center) + glm::dot(glm::abs(n), b.extents) + p.w < 0.0f) return false;
    }
    return true;
  }
};

}  // namespace engine
