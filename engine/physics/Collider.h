#pragma once
#include <cstdint>

#include "engine/base/Bounds.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Unshared.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderState;
class PhysicsWorld;
class ColliderRegistry;
class LayerFilter;
}  // namespace detail

/// A shape in the physics world. Colliders on an object with a Rigidbody, or below one,
/// are part of that body; others are static, and moving their transform moves them.
/// The transform's scale applies. A trigger reports overlaps instead of pushing.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  /// Friction and bounciness (0 to 1); touching colliders use the mean of theirs. A body
  /// made of several colliders uses the values of its first solid collider.
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);
  /// Layers (a bit per layer) this collider neither touches nor reports, on top of the
  /// layer matrix: a trigger that only cares about a few layers leaves the rest out of
  /// the step. Queries ignore it. A body's colliders add theirs up for the whole body.
  std::uint32_t ExcludeLayers() const { return _excludeLayers; }
  void SetExcludeLayers(std::uint32_t layers);

  /// World axis-aligned bounds, from the transform as it is now.
  virtual engine::Bounds Bounds() const = 0;
  /// The point of the collider nearest to `point` (`point` itself when inside).
  virtual Vec3 ClosestPoint(const Vec3& point) const = 0;
  /// The body this collider belongs to, or null when it is static or not in the world.
  Rigidbody* AttachedRigidbody() const;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Derived setters call this when the shape's size or form changed.
  void ShapeChanged();
  /// World position of a point given in the collider's local frame.
  Vec3 WorldPoint(const Vec3& local) const;

 private:
  friend class detail::PhysicsWorld;
  friend class detail::ColliderRegistry;
  friend class detail::LayerFilter;
  bool _isTrigger = false;   ///< reports overlaps instead of pushing
  float _friction = 0.6f;    ///< >= 0, usually 0 to 1; a touching pair uses the mean of both
  float _bounciness = 0.0f;  ///< 0 (no bounce) to 1 (elastic); a touching pair uses the mean of both
  std::uint32_t _excludeLayers = 0;  ///< bit n: never touches nor reports layer n
  Unshared<detail::ColliderState*> _state;
};

}  // namespace engine
