/*
 * Describes a box in its object's local frame and answers world-space queries about it through the
 * transform. The setters store a value and then call ShapeChanged, in that order.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
  _size = size;
  ShapeChanged();
}

engine::Bounds BoxCollider::Bounds() const {
  return engine::Bounds(_center, glm::abs(_size)).Transformed(transform().LocalToWorldMatrix());
}

Vec3 BoxCollider::ClosestPoint(const Vec3& point) const {
  // In the box's own frame the box is axis-aligned, also under a non-uniform scale.
  const Vec3 local = transform().InverseTransformPoint(point) - _center;
  const Vec3 half = glm::abs(_size) * 0.5f;
  const Vec3 clamped = glm::clamp(local, -half, half);
  // A point inside comes back exactly as given, without the rounding of a trip to local space and
  // back.
  if (clamped == local) return point;
  return WorldPoint(_center + clamped);
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", _center);
  v("size", _size);
}

}  // namespace engine
