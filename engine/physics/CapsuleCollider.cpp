/*
 * Treats a capsule as a world-space segment between the cap centres, thickened by a radius.
 * WorldSegment and WorldRadius apply the transform, and both Bounds and ClosestPoint build on
 * them.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  _direction = std::clamp(axis, 0, 2);
  ShapeChanged();
}

float CapsuleCollider::WorldRadius() const {
  const Vec3 s = glm::abs(transform().LossyScale());
  const int axis = std::clamp(_direction, 0, 2);
  // The two axes across the capsule are found by wrapping round: for axis 1 they are 2 and 0. With
  // scale (1, 5, 3) and radius 0.5 the larger side scale gives 1.5.
  return std::abs(_radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
}

float CapsuleCollider::WorldHalfSegment() const {
  const Vec3 s = glm::abs(transform().LossyScale());
  // Half the scaled height less one cap: height 2 and radius 0.5 at scale 1 give 0.5. A height
  // below the diameter would go negative, so it stops at 0.
  return std::max(0.0f, std::abs(_height) * s[std::clamp(_direction, 0, 2)] * 0.5f - WorldRadius());
}

void CapsuleCollider::WorldSegment(Vec3& a, Vec3& b) const {
  Vec3 axis(0.0f);
  axis[std::clamp(_direction, 0, 2)] = 1.0f;
  const Vec3 c = WorldPoint(_center);
  const Vec3 d = transform().Rotation() * axis * WorldHalfSegment();
  a = c - d;
  b = c + d;
}

engine::Bounds CapsuleCollider::Bounds() const {
  Vec3 a, b;
  WorldSegment(a, b);
  const Vec3 r(WorldRadius());
  return engine::Bounds::FromMinMax(glm::min(a, b) - r, glm::max(a, b) + r);
}

Vec3 CapsuleCollider::ClosestPoint(const Vec3& point) const {
  Vec3 a, b;
  WorldSegment(a, b);
  const Vec3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // When the cap centres coincide there is no segment to project on, and t = 0 avoids dividing by
  // zero.
  const float t = length2 > 0.0f ? Clamp01(glm::dot(point - a, ab) / length2) : 0.0f;
  const Vec3 q = a + ab * t;
  const Vec3 d = point - q;
  const float r = WorldRadius();
  const float length = glm::length(d);
  // Beyond this test `length` is greater than a radius that is never negative, so the division
  // below cannot be by zero.
  if (length <= r) return point;
  return q + d * (r / length);
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", _center);
  v("radius", _radius);
  v("height", _height);
  v("direction", _direction);
}

}  // namespace engine
