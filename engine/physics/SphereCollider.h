#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere; under a non-uniform scale its radius follows the largest axis.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;

  Vec3 Center() const { return _center; }
  void SetCenter(const Vec3& center);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  /// Radius in world units (scaled).
  float WorldRadius() const;

  engine::Bounds Bounds() const override;
  Vec3 ClosestPoint(const Vec3& point) const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vec3 _center{0.0f};  ///< m, in the object's frame before its scale
  float _radius = 0.5f;  ///< m, > 0, before the transform's scale (its largest axis)
};

}  // namespace engine
