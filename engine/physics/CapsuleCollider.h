#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis (0 x, 1 y, 2 z); the height includes both caps.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;

  Vec3 Center() const { return _center; }
  void SetCenter(const Vec3& center);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  int Direction() const { return _direction; }
  void SetDirection(int axis);

  /// Scaled radius and half-distance between the two cap centres.
  float WorldRadius() const;
  float WorldHalfSegment() const;
  /// The cap centres in world space.
  void WorldSegment(Vec3& a, Vec3& b) const;

  engine::Bounds Bounds() const override;
  Vec3 ClosestPoint(const Vec3& point) const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vec3 _center{0.0f};  ///< m, in the object's frame before its scale
  float _radius = 0.5f;  ///< m, > 0, before the transform's scale (the larger side axis)
  float _height = 2.0f;  ///< m, end to end including the caps; below 2 * radius is a sphere
  int _direction = 1;    ///< the long axis: 0 x, 1 y, 2 z
};

}  // namespace engine
