/*
 * Gathers changes to transforms, colliders and bodies in waiting lists and pushes them to Bullet
 * in one pass. A moved transform queues its link; the pass then compares pose, scale and owning
 * body with what was last built, and either moves the object in place or marks it for rebuilding.
 * A flag on each record keeps it from being listed twice. The lists are worked through in a fixed
 * order because handling moved links can fill the lists of colliders, statics and bodies that
 * follow.
 */
#include "engine/physics/bullet/TransformSync.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BodyRegistry.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderRegistry.h"
#include "engine/physics/bullet/JointDriver.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

// Each axis is tested on its own, so a shift of 0.00002 along one axis already counts as a move.
bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f))); }
// q and -q are the same rotation, hence the absolute value; both must have unit length.
bool Near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f; }

template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace

TransformLink& TransformSync::LinkOf(Transform& t) {
  if (auto* link = static_cast<TransformLink*>(t.PhysicsLink())) return *link;
  TransformLink& link = _links.Take();
  link.transform = &t;
  t.SetPhysicsLink(&link);
  return link;
}

void TransformSync::ReleaseLink(TransformLink& link, bool alive) {
  if (link.body || !link.colliders.empty()) return;
  if (alive && link.transform) link.transform->SetPhysicsLink(nullptr);
  // A null transform marks a link that is still queued as dead, so Sync returns it to the pool
  // instead of following it.
  link.transform = nullptr;
  if (!link.queued) _links.Give(link);  // otherwise given back when the queue drains
}

void TransformSync::Unlink(ColliderState& s) {
  if (!s.link) return;
  EraseValue(s.link->colliders, &s);
  ReleaseLink(*s.link);
  s.link = nullptr;
}

void TransformSync::TransformMoved(Transform& t) {
  // Moves made while this flag is set are not queued, so the next sync does not compare them with
  // Bullet's pose.
  if (_world.writingBack) return;
  auto* link = static_cast<TransformLink*>(t.PhysicsLink());
  if (!link || link->queued) return;
  link->queued = true;
  _movedLinks.push_back(link);
}

BodyState* TransformSync::FindOwner(const Transform& t) {
  // The search starts at `t` itself, so a body on the collider's own transform wins over one on a
  // parent.
  for (const Transform* p = &t; p; p = p->Parent())
    if (auto* link = static_cast<TransformLink*>(p->PhysicsLink()); link && link->body) return link->body;
  return nullptr;
}

void TransformSync::MarkPending(ColliderState& s) {
  if (s.pending) return;
  s.pending = true;
  _pendingColliders.push_back(&s);
}

void TransformSync::MarkStaticDirty(ColliderState& s) {
  if (s.dirtyStatic) return;
  s.dirtyStatic = true;
  _dirtyStatics.push_back(&s);
}

void TransformSync::MarkBodyDirty(BodyState& b) {
  if (b.dirty) return;
  b.dirty = true;
  _dirtyBodies.push_back(&b);
}

void TransformSync::Forget(BodyState& b) {
  // Sync follows the listed pointers without checking them, so a record must leave the list before
  // it is freed.
  if (b.dirty) EraseValue(_dirtyBodies, &b);
}

void TransformSync::Forget(ColliderState& s) {
  if (s.pending) EraseValue(_pendingColliders, &s);
  if (s.dirtyStatic) EraseValue(_dirtyStatics, &s);
}

void TransformSync::Sync() {
  // A nested call returns at once, since the outer pass is still walking these lists and will
  // clear them.
  if (_syncing) return;
  _syncing = true;
  // The size is read again on each turn, so links queued while others are handled still get their
  // turn, and growth of the vector does no harm.
  for (size_t i = 0; i < _movedLinks.size(); ++i) {
    TransformLink* link = _movedLinks[i];
    // Cleared before the link is handled, so a further move during handling can queue it again.
    link->queued = false;
    if (!link->transform) {
      _links.Give(*link);
      continue;
    }
    LinkMoved(*link);
  }
  _movedLinks.clear();
  ColliderRegistry& colliders = _world.ColliderRecords();
  for (size_t i = 0; i < _pendingColliders.size(); ++i) colliders.Place(*_pendingColliders[i]);
  _pendingColliders.clear();
  for (size_t i = 0; i < _dirtyStatics.size(); ++i) colliders.RebuildStatic(*_dirtyStatics[i]);
  _dirtyStatics.clear();
  BodyRegistry& bodies = _world.BodyRecords();
  for (size_t i = 0; i < _dirtyBodies.size(); ++i) bodies.Build(*_dirtyBodies[i]);
  _dirtyBodies.clear();
  _world.Joints().MakePending();
  colliders.RefitTriangleMeshes();
  _syncing = false;
}

void TransformSync::LinkMoved(TransformLink& link) {
  // A dirty body is left to the rebuild later in the same pass.
  if (BodyState* b = link.body; b && b->inWorld && !b->dirty) {
    const Transform& t = *link.transform;
    Vec3 p;
    Quat q;
    BodyRegistry::Pose(*b, p, q);
    const Vec3 np = t.Position();
    const Quat nq = t.Rotation();
    // A change of scale alone leaves the pose equal and does not teleport the body.
    if (!Near(p, np) || !Near(q, nq)) _world.BodyRecords().Teleport(*b, np, nq);
  }
  const auto colliders = link.colliders;  // a collider may move to another link's body
  for (ColliderState* s : colliders) ColliderMoved(*s);
}

void TransformSync::ColliderMoved(ColliderState& s) {
  if (!s.present || s.pending) return;
  ColliderRegistry& colliders = _world.ColliderRecords();
  const Transform& t = s.component->transform();
  BodyState* owner = FindOwner(t);
  if (owner != s.owner) {  // reparented under another body, or out from under one
    colliders.Detach(s);
    MarkPending(s);
    return;
  }
  // Compared exactly, unlike poses: the smallest change of scale calls for a new shape.
  const bool rescaled = t.LossyScale() != s.builtScale;
  if (owner) {
    // A trigger under a body is updated or placed again by itself, whereas a solid collider makes
    // its whole body dirty.
    if (s.component->IsTrigger()) {
      if (rescaled) {
        s.shapeDirty = true;
        colliders.Detach(s);
        MarkPending(s);
      } else {
        colliders.UpdateTrigger(s);
      }
      return;
    }
    if (rescaled) {
      s.shapeDirty = true;
      MarkBodyDirty(*owner);
      return;
    }
    Vec3 p;
    Quat q;
    BodyRegistry::MemberPose(*owner, s, p, q);
    // When body and collider move together their relative pose stays the same, so an ordinary move
    // does not rebuild the body.
    if (!Near(p, s.localPos) || !Near(q, s.localRot)) MarkBodyDirty(*owner);
    return;
  }
  if (rescaled) {
    s.shapeDirty = true;
    MarkStaticDirty(s);
    return;
  }
  if (!s.inWorld) return;
  btVector3 mn0, mx0, mn, mx;
  // The box is taken before and after the move and the two are joined: from x 0..1 to x 5..6,
  // bodies within 0..6 are woken. Those resting on the old place have lost their support, and
  // those at the new one may now be touched.
  s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn0, mx0);
  Vec3 p;
  Quat q;
  ColliderRegistry::ShapePose(s, p, q);
  s.object->setWorldTransform(ToBt(p, q));
  // Setting the transform does not update the broadphase, so without this a query could still look
  // for the collider at its old place.
  _world.World().updateSingleAabb(s.object.get());
  s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn, mx);
  mn.setMin(mn0);
  mx.setMax(mx0);
  _world.WakeBodiesIn(ToVec3(mn), ToVec3(mx));
}

}  // namespace engine::detail
