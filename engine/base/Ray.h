#pragma once
#include "engine/base/Math.h"

namespace engine {

/// A half-line: cameras make them from screen points, physics casts them.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length when made by the engine

  Ray() = default;
  Ray(const Vec3& o, const Vec3& d) : origin(o), direction(Normalized(d)) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
