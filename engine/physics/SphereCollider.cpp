/*
 * Holds a sphere in local units and derives its world bounds and closest point from the transform
 * on each call; the setters report through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

void SphereCollider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

// Absolute values keep mirrored scales positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
float SphereCollider::WorldRadius() const {
  const Vec3 s = glm::abs(transform().LossyScale());
  return std::abs(_radius) * std::max({s.x, s.y, s.z});
}

engine::Bounds SphereCollider::Bounds() const {
  const float r = WorldRadius();
  return engine::Bounds(WorldPoint(_center), Vec3(2.0f * r));
}

Vec3 SphereCollider::ClosestPoint(const Vec3& point) const {
  const Vec3 c = WorldPoint(_center);
  const Vec3 d = point - c;
  const float r = WorldRadius();
  const float length = glm::length(d);
  // Inside points come back unchanged, which also keeps a zero length out of the division.
  if (length <= r) return point;
  return c + d * (r / length);
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", _center);
  v("radius", _radius);
}

}  // namespace engine
