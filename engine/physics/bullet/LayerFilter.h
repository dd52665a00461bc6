#pragma once
// Which pairs Bullet considers. Internal to the backend.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>

#include "engine/physics/bullet/PhysicsState.h"

class btCollisionObject;
class btOverlapFilterCallback;

namespace engine::detail {

class PhysicsWorld;

/// The layer matrix, the trigger rules and the pairs ignored through
/// `Physics::IgnoreCollision`, asked by the broadphase whenever it finds a pair. A change
/// refreshes the pairs Bullet already holds and wakes what touched.
class LayerFilter {
 public:
  explicit LayerFilter(PhysicsWorld& world);
  ~LayerFilter();
  LayerFilter(const LayerFilter&) = delete;
  LayerFilter& operator=(const LayerFilter&) = delete;

  /// The callback to hand to Bullet's pair cache.
  btOverlapFilterCallback& Callback();

  bool ShouldCollide(const ObjectInfo& a, const ObjectInfo& b) const;
  bool LayersCollide(int a, int b) const { return (_layerMasks[a & 31] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);
  bool Ignored(const ColliderState& a, const ColliderState& b) const;
  void SetIgnored(ColliderState& a, ColliderState& b, bool ignore);
  /// A collider is gone: its ignored pairs go with it.
  void Forget(const ColliderState& s);
  /// Every layer pair collides and nothing is ignored; refreshes the world if that changed.
  void Reset();

  /// Bullet asks again about the pairs of `object`, and what rested on them wakes.
  void RefreshObject(btCollisionObject* object);
  void RefreshAllObjects();

 private:
  struct PairHash {
    size_t operator()(const std::pair<const void*, const void*>& p) const noexcept;
  };
  struct BroadphaseCallback;

  PhysicsWorld& _world;
  std::unique_ptr<BroadphaseCallback> _callback;
  std::array<std::uint32_t, 32> _layerMasks{};
  std::unordered_set<std::pair<const void*, const void*>, PairHash> _ignored;
};

}  // namespace engine::detail
