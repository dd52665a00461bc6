#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box given by its centre and size in the object's local frame.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  Vec3 Center() const { return _center; }
  void SetCenter(const Vec3& center);
  Vec3 Size() const { return _size; }
  void SetSize(const Vec3& size);

  engine::Bounds Bounds() const override;
  Vec3 ClosestPoint(const Vec3& point) const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vec3 _center{0.0f};  ///< m, in the object's frame before its scale
  Vec3 _size{1.0f};    ///< m, full edge lengths before the transform's scale; each > 0
};

}  // namespace engine
