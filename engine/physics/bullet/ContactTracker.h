#pragma once
// Contact and trigger notifications. Internal to the backend.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/bullet/PhysicsState.h"

namespace engine::detail {

class PhysicsWorld;

/// Follows touching collider pairs from step to step and turns them into enter, stay and
/// exit notifications. Pairs are read from Bullet's manifolds after each step and kept in
/// our own table, so behaviours may add, remove, move and query things while they are
/// told: nothing of Bullet's is being walked then.
class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorld& world) : _world(world) {}

  /// Reads the step's manifolds: new pairs, pairs still touching, pairs that parted.
  void Collect(std::uint32_t stepId);
  /// Sends what Collect found: every enter, then every stay, then every exit.
  void Dispatch();
  /// A collider leaves the world: its pairs end now, with exit notifications to the
  /// sides whose objects are still active.
  void EndPairs(ColliderState& s);
  /// Drops a collider's pairs without notifications.
  void Forget(ColliderState& s);
  size_t PairCount() const { return _pairs.size(); }

 private:
  enum class Kind : std::uint8_t { Enter, Stay, Exit };
  struct Key {
    const ColliderState* a;
    const ColliderState* b;
    bool operator==(const Key& o) const { return a == o.a && b == o.b; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const noexcept;
  };
  struct Event {
    Kind kind;
    bool trigger;
    ColliderState* a;
    ColliderState* b;
    std::uint32_t generation;
    Vec3 velocityA;
    Vec3 velocityB;
    Vec3 impulseOnA;
    int firstContact;
    int contactCount;
  };
  struct RawContact {
    Vec3 point;
    Vec3 normalOnA;  // from b towards a
    float separation;
  };

  /// One collider pair's points of a manifold (`swapped`: `a` is the manifold's second object).
  void Touch(ColliderState* a, ColliderState* b, bool swapped, bool trigger, bool asleep, const void* manifold,
             int pointCount, const int* pointIndices);
  void AddPoints(Event& e, const void* manifold, bool swapped, int pointCount, const int* pointIndices);
  void Send(const Event& e);
  void SendSide(const Event& e, bool sideA);
  bool Alive(const Event& e) const;
  void Erase(PairState& p);
  Collision& Scratch();

  PhysicsWorld& _world;
  std::unordered_map<Key, PairState, KeyHash> _pairs;
  std::vector<Event> _events;
  std::vector<RawContact> _contacts;
  std::uint32_t _stepId = 0;
  std::uint32_t _generation = 0;
  int _depth = 0;  // notifications in progress (they may nest through EndPairs)
  std::vector<std::unique_ptr<Collision>> _scratch;  // one per nesting depth
};

}  // namespace engine::detail
