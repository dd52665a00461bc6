/*
 * Gives each enabled collider its place in the Bullet world and moves it when something changes. A
 * solid with a body above it becomes part of that body's shape, while triggers and solids without
 * a body get a collision object of their own. Enabling only queues the collider; Place decides at
 * a sync, when the hierarchy can be searched for an owner. Later changes are sent on by that
 * outcome: to the body's rebuild, to the queue or to a static rebuild. A record thus belongs to a
 * body's solids, to its triggers or to no body, and s.owner must agree with those lists.
 */
#include "engine/physics/bullet/ColliderRegistry.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyRegistry.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/LayerFilter.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/ShapeBuilder.h"
#include "engine/physics/bullet/TransformSync.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

// Keeps the order of the rest, which matters for a body's children, as the first one sets the
// material. A missing value is ignored.
template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace

void ColliderRegistry::Enabled(Collider& c) {
  _world.EnsureRegistered();
  ColliderState*& state = c._state.Get();
  if (!state) {
    state = &_records.Take();
    state->component = &c;
    // Numbers start at 1 and grow with each record taken, so a later record has the higher one
    // even if the pool hands out old memory. Disabling and enabling again keeps the number.
    static std::uint64_t nextSerial = 0;
    state->serial = ++nextSerial;
    state->info.collider = state;
  }
  ColliderState& s = *state;
  if (s.present) return;
  s.present = true;
  s.link = &_world.Syncer().LinkOf(c.transform());
  s.link->colliders.push_back(&s);
  // Only queued here: the owner, the shape and the Bullet object are settled in Place.
  _world.Syncer().MarkPending(s);
}

// The record, its shape and its Bullet object stay for the next enable; Forget frees them.
void ColliderRegistry::Disabled(Collider& c) {
  ColliderState* s = c._state.Get();
  if (!s || !s->present) return;
  s->present = false;
  _world.Syncer().Unlink(*s);
  Detach(*s);
  _world.Contacts().EndPairs(*s);
}

void ColliderRegistry::Forget(Collider& c, bool alive) {
  ColliderState* s = c._state.Get();
  if (!s) return;
  if (s->present && alive) {
    Disabled(c);
  } else if (s->present) {
    // Torn down with its scene: leave Bullet, touch nothing of the object.
    s->present = false;
    if (s->link) {
      EraseValue(s->link->colliders, s);
      _world.Syncer().ReleaseLink(*s->link, false);
      s->link = nullptr;
    }
    Detach(*s);
  }
  // From here on, whatever may still point at the record has to let go before it returns to the
  // pool. RemoveStandalone comes before the shape is released because it asks whether this is a
  // triangle mesh, and the object goes before the shape it points at.
  _world.Contacts().Forget(*s);
  _world.Filter().Forget(*s);
  _world.Syncer().Forget(*s);
  RemoveStandalone(*s);
  s->object.reset();
  ShapeBuilder::Release(*s);
  _records.Give(*s);
  c._state.Get() = nullptr;
}

// Leaves the collider with no owner and out of the world; the caller decides whether to queue it
// again.
void ColliderRegistry::Detach(ColliderState& s) {
  if (BodyState* b = s.owner) {
    // The list that holds the record tells solid from trigger, not the component's setting, so
    // this still works when KindChanged calls it after the switch has flipped.
    auto it = std::find(b->solids.begin(), b->solids.end(), &s);
    if (it != b->solids.end()) {
      b->solids.erase(it);
      EraseValue(b->children, &s);
      // The body's shape still points at this collider's: keep Bullet off it until rebuilt.
      _world.BodyRecords().TakeOut(*b);
      _world.Syncer().MarkBodyDirty(*b);
    } else {
      // A trigger is not part of the body's shape, so the body needs no rebuild.
      EraseValue(b->triggers, &s);
    }
    s.owner = nullptr;
  }
  RemoveStandalone(s);
}

// Can be called twice without harm. The object itself is kept, so AddStandalone can use it again.
void ColliderRegistry::RemoveStandalone(ColliderState& s) {
  if (s.inWorld) {
    _world.World().removeCollisionObject(s.object.get());
    s.inWorld = false;
  }
  if (ShapeBuilder::IsTriangleMesh(s)) EraseValue(_triangleMeshes, &s);
}

// Needs a built shape, and s.owner already set: the owner goes into info, decides the listening
// flag and sets the activation state.
void ColliderRegistry::AddStandalone(ColliderState& s, ObjectInfo::Kind kind) {
  if (!s.object) s.object.reset(new btCollisionObject());
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape);
  o.setUserPointer(&s.info);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (kind == ObjectInfo::Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setFriction(s.component->Friction());
  o.setRestitution(s.component->Bounciness());
  s.info.kind = kind;
  s.info.body = s.owner;
  s.info.layer = s.component->gameObject().Layer();
  s.info.excludeLayers = s.component->ExcludeLayers();
  s.info.listens = ComputeListening(s);
  Vec3 p;
  Quat q;
  ShapePose(s, p, q);
  o.setWorldTransform(ToBt(p, q));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  // Statics never wake; a body's trigger is awake while its body is.
  o.forceActivationState(s.owner && s.owner->rb && s.owner->rb->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
  _world.World().addCollisionObject(&o);
  s.inWorld = true;
  if (ShapeBuilder::IsTriangleMesh(s)) _triangleMeshes.push_back(&s);
  // The mark counts for one placement: it is read and cleared here, so a later return wakes the
  // surroundings as usual.
  const bool quiet = s.leftBody;
  s.leftBody = false;
  if (!s.owner && !quiet) {
    // A new static thing wakes what it lands on or around (a zone switched on over a resting body).
    btVector3 mn, mx;
    s.shape->getAabb(o.getWorldTransform(), mn, mx);
    _world.WakeBodiesIn(ToVec3(mn), ToVec3(mx));
  }
}

// An owned trigger also reports for its body's object, so a receiver on either of the two is
// enough.
bool ColliderRegistry::ComputeListening(const ColliderState& s) const {
  if (PhysicsWorld::HasContactReceiver(s.component->gameObject())) return true;
  return s.owner && PhysicsWorld::HasContactReceiver(s.owner->component->gameObject());
}

// Settles one queued collider. The early return covers a collider that was disabled while waiting
// or already has a place.
void ColliderRegistry::Place(ColliderState& s) {
  s.pending = false;
  if (!s.present || s.inWorld || s.owner) return;
  Collider& c = *s.component;
  s.info.layer = c.gameObject().Layer();
  BodyState* owner = TransformSync::FindOwner(c.transform());
  if (owner && !c.IsTrigger()) {
    // A solid only joins the list here; its shape is built and posed when the dirty body is built.
    // The mark is dropped, as it concerns standalone objects.
    s.leftBody = false;
    s.owner = owner;
    owner->solids.push_back(&s);
    _world.Syncer().MarkBodyDirty(*owner);
    return;
  }
  // The second argument tells the builder whether the shape will belong to a body.
  if (ShapeBuilder::NeedsBuild(s, owner != nullptr)) ShapeBuilder::Build(s, owner != nullptr);
  if (owner) {
    s.owner = owner;
    owner->triggers.push_back(&s);
  }
  // A trigger without a shape stays in its owner's list but has no object in the world.
  if (!s.shape) return;
  AddStandalone(s, c.IsTrigger() ? ObjectInfo::Kind::Trigger : ObjectInfo::Kind::Static);
}

// Called after the owner's pose has changed. The box is refreshed at once, so overlap tests find
// the trigger in its new place before the next step.
void ColliderRegistry::UpdateTrigger(ColliderState& s) {
  if (!s.inWorld || !s.object) return;
  Vec3 p;
  Quat q;
  ShapePose(s, p, q);
  s.object->setWorldTransform(ToBt(p, q));
  _world.World().updateSingleAabb(s.object.get());
}

// The pose carries no scale, so the shape itself must already be in world size. A centre of zero
// skips the transform of a point.
void ColliderRegistry::ShapePose(const ColliderState& s, Vec3& position, Quat& rotation) {
  const Transform& t = s.component->transform();
  position = s.shapeCentre == Vec3(0.0f) ? t.Position() : t.TransformPoint(s.shapeCentre);
  rotation = t.Rotation();
}

// True means the change is fully handled, even if the object had to leave and come back; false
// tells RebuildStatic to do the whole job.
bool ColliderRegistry::ReshapeInPlace(ColliderState& s) {
  // Only a box, sphere or capsule that stays one: its pairs keep their algorithms.
  if (!s.inWorld || !s.object || !s.ownShape || ShapeBuilder::IsTriangleMesh(s)) return false;
  const int type = s.shape->getShapeType();
  btVector3 mn0, mx0;
  // The box from before the change is needed below and cannot be had once the shape is replaced.
  s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn0, mx0);
  // The old shape stays alive until the object lets go of it.
  BulletPtr<btCollisionShape> old = std::move(s.ownShape);
  ShapeBuilder::Build(s, false);
  if (!s.shape || !s.ownShape || s.shape->getShapeType() != type) {
    // Another kind of shape after all: the object leaves and comes back with it.
    RemoveStandalone(s);
    if (s.shape) AddStandalone(s, s.component->IsTrigger() ? ObjectInfo::Kind::Trigger : ObjectInfo::Kind::Static);
    return true;
  }
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape);
  Vec3 p;
  Quat q;
  ShapePose(s, p, q);
  o.setWorldTransform(ToBt(p, q));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  _world.World().updateSingleAabb(&o);
  btVector3 mn, mx;
  s.shape->getAabb(o.getWorldTransform(), mn, mx);
  // Joins the old and new boxes, so bodies that lost their support wake too. A box shrunk from
  // 0..2 to 0..1 along x still wakes what lay at 1.5.
  mn.setMin(mn0);
  mx.setMax(mx0);
  // A solid's old contact points are dropped; a trigger's pairs only report overlap, and
  // the next step refreshes them.
  _world.WakeBodiesIn(ToVec3(mn), ToVec3(mx), s.component->IsTrigger() ? nullptr : &o, &s.info);
  return true;
}

void ColliderRegistry::RebuildStatic(ColliderState& s) {
  s.dirtyStatic = false;
  // A collider on a body is rebuilt with that body, and a pending one gets its shape in Place.
  if (!s.present || s.owner || s.pending) return;
  // Resizing a box in place spares the broadphase a removal, which visits every pair the
  // world holds (a water column resized each step in a pile of rubble).
  if (ReshapeInPlace(s)) return;
  btVector3 mn0(0, 0, 0), mx0(0, 0, 0);
  const bool was = s.inWorld;
  if (was) s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn0, mx0);
  RemoveStandalone(s);
  ShapeBuilder::Build(s, false);
  if (!s.shape) return;
  AddStandalone(s, s.component->IsTrigger() ? ObjectInfo::Kind::Trigger : ObjectInfo::Kind::Static);
  btVector3 mn, mx;
  s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn, mx);
  // The old box joins only if there was one; otherwise its zeros would stretch the region to the
  // world's origin and wake bodies far away.
  if (was) {
    mn.setMin(mn0);
    mx.setMax(mx0);
  }
  _world.WakeBodiesIn(ToVec3(mn), ToVec3(mx));
}

// Finds changed meshes by comparing versions, so vertex edits need no call to ShapeChanged. A
// refit keeps the object in the world and wakes just the area around the moved vertices.
void ColliderRegistry::RefitTriangleMeshes() {
  std::vector<ColliderState*> rebuild;
  for (ColliderState* s : _triangleMeshes) {
    auto* mc = dynamic_cast<MeshCollider*>(s->component);
    if (!mc || !mc->SharedMesh() || mc->SharedMesh().get() != s->builtMesh) continue;
    if (mc->SharedMesh()->Version() == s->builtVersion) continue;
    Vec3 mn, mx;
    if (!ShapeBuilder::Refit(*s, mn, mx)) {
      // Put off until the loop has ended, because RebuildStatic takes the collider out of
      // _triangleMeshes and adds it again.
      rebuild.push_back(s);
      continue;
    }
    if (mn.x > mx.x) continue;  // the version moved but no vertex did
    _world.World().updateSingleAabb(s->object.get());
    Vec3 p;
    Quat q;
    ShapePose(*s, p, q);
    // The changed box is in the shape's own space, which already includes the object's scale,
    // hence a scale of one.
    const Bounds changed = Bounds::FromMinMax(mn, mx).Transformed(TRS(p, q, Vec3(1.0f)));
    _world.WakeBodiesIn(changed.Min(), changed.Max(), s->object.get());
  }
  for (ColliderState* s : rebuild) {
    s->shapeDirty = true;
    RebuildStatic(*s);
  }
}

void ColliderRegistry::ShapeChanged(Collider& c) {
  ColliderState* s = c._state.Get();
  if (!s) return;
  // Set before the early returns, so a disabled or waiting collider keeps the mark for its next
  // placement.
  s->shapeDirty = true;
  if (!s->present || s->pending) return;
  if (s->owner) {
    // A body's trigger has its own object, so it is placed afresh instead of having the whole body
    // rebuilt.
    if (c.IsTrigger()) {
      Detach(*s);
      _world.Syncer().MarkPending(*s);
    } else {
      _world.Syncer().MarkBodyDirty(*s->owner);
    }
  } else {
    _world.Syncer().MarkStaticDirty(*s);
  }
}

void ColliderRegistry::KindChanged(Collider& c) {
  ColliderState* s = c._state.Get();
  if (!s || !s->present) return;
  // Pairs end even for a pending collider, as they were begun under the old kind. Place then reads
  // the new kind.
  _world.Contacts().EndPairs(*s);
  if (s->pending) return;
  Detach(*s);
  _world.Syncer().MarkPending(*s);
}

void ColliderRegistry::MaterialChanged(Collider& c) {
  ColliderState* s = c._state.Get();
  if (!s || !s->present) return;
  if (s->object) {
    s->object->setFriction(c.Friction());
    s->object->setRestitution(c.Bounciness());
  }
  // Only the first child sets the body's material, so a change on another child has no effect on
  // the body.
  if (s->owner && s->owner->built && !s->owner->children.empty() && s->owner->children[0] == s) {
    s->owner->rb->setFriction(c.Friction());
    s->owner->rb->setRestitution(c.Bounciness());
  }
}

void ColliderRegistry::FilterChanged(Collider& c) {
  ColliderState* s = c._state.Get();
  if (!s || !s->present) return;
  if (s->object && s->inWorld) {
    s->info.excludeLayers = c.ExcludeLayers();
    // A solid inside a body is filtered through the body's info, so the joined mask is worked out
    // again from all its solids.
    _world.Filter().RefreshObject(s->object.get());
  } else if (BodyState* b = s->owner; b && !c.IsTrigger()) {
    b->info.excludeLayers = BodyRegistry::ExcludedBy(*b);
    if (b->inWorld) _world.Filter().RefreshObject(b->rb.get());
  }
}

Rigidbody* ColliderRegistry::OwnerOf(const Collider& c) {
  const ColliderState* s = c._state.Get();
  if (!s || !s->present) return nullptr;
  // A pending collider has no owner recorded yet, so the hierarchy is searched and the caller need
  // not wait for a sync.
  const BodyState* b = s->pending ? TransformSync::FindOwner(c.transform()) : s->owner;
  return b ? b->component : nullptr;
}

bool ColliderRegistry::ClosestPointOnShape(const Collider& c, const Vec3& point, Vec3& closest) {
  ColliderState* s = c._state.Get();
  if (!s || !s->present) return false;
  // A waiting collider or a stale shape is brought up to date first, so the answer fits the
  // current settings.
  if (s->pending || s->shapeDirty || (s->owner && s->owner->dirty)) _world.Sync();
  if (!s->shape) return false;
  Vec3 p;
  Quat q;
  ShapePose(*s, p, q);
  if (ShapeBuilder::IsTriangleMesh(*s)) {
    closest = ShapeBuilder::ClosestOnTriangles(*s, p, q, point);
    return true;
  }
  if (!s->shape->isConvex()) return false;
  // A sphere of radius zero stands for the point, which turns the question into a distance between
  // two convex shapes.
  btSphereShape dot(0);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&dot, static_cast<const btConvexShape*>(s->shape), &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(point));
  // The collider must be B, because Bullet reports the contact point on B; swapped, the result
  // would be the query point itself.
  input.m_transformB = ToBt(p, q);
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  if (!out.m_hasResult) return false;
  // A point inside or on the surface is its own closest point. For a sphere of radius 0.5 at the
  // origin, (2, 0, 0) gives (0.5, 0, 0), while (0.1, 0, 0) comes back unchanged.
  closest = out.m_distance <= 0 ? point : ToVec3(out.m_pointInWorld);
  return true;
}

}  // namespace engine::detail
