#pragma once
// Keeps Bullet in step with the scene. Internal to the backend.
#include <vector>

#include "engine/physics/bullet/PhysicsState.h"
#include "engine/physics/bullet/RecordPool.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class PhysicsWorld;

/// The lazy pushes: components coming, going or changing, and transforms moved by code,
/// only mark themselves here; `Sync` pushes them all to Bullet before every step and query.
/// Also owns the links between transforms and the physics records on them.
class TransformSync {
 public:
  explicit TransformSync(PhysicsWorld& world) : _world(world) {}

  /// The transform's link, made on first use.
  TransformLink& LinkOf(Transform& t);
  /// Frees the link once nothing of physics is left on it. `alive`: the transform
  /// still stands (it forgets the link); otherwise it is not touched.
  void ReleaseLink(TransformLink& link, bool alive = true);
  /// Takes a collider off its transform's link.
  void Unlink(ColliderState& s);
  /// The transform change sink: the transform is looked at by the next sync.
  void TransformMoved(Transform& t);
  /// Nearest present body at or above `t`.
  static BodyState* FindOwner(const Transform& t);

  void MarkPending(ColliderState& s);
  void MarkStaticDirty(ColliderState& s);
  void MarkBodyDirty(BodyState& b);
  /// The record is going away: it leaves every waiting list.
  void Forget(BodyState& b);
  void Forget(ColliderState& s);

  /// Pushes moved transforms, waiting colliders, changed statics and bodies, pending
  /// joints and changed ground meshes, in that order.
  void Sync();

 private:
  void LinkMoved(TransformLink& link);
  void ColliderMoved(ColliderState& s);

  PhysicsWorld& _world;
  RecordPool<TransformLink> _links;
  bool _syncing = false;
  std::vector<TransformLink*> _movedLinks;
  std::vector<ColliderState*> _pendingColliders;
  std::vector<ColliderState*> _dirtyStatics;
  std::vector<BodyState*> _dirtyBodies;
};

}  // namespace engine::detail
