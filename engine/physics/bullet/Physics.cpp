/*
 * Answers overlap, ray and sphere-sweep queries against the Bullet world, and forwards settings to
 * the single PhysicsWorld. A query builds a Filter, brings moved transforms up to date through
 * SyncForQuery, lets Bullet find candidates, and maps Bullet objects back to a ColliderState
 * through their user pointers. Triggers are filtered per Bullet object, but layers per collider,
 * since one body can hold colliders on different layers. Overlaps go from broadphase bounds to
 * quick tests and then to Bullet's narrow phase. Casts gather Hit records in a HitList, then turn
 * them into RaycastHit values sorted by distance.
 */
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {

using detail::ColliderState;
using detail::ObjectInfo;
using detail::PhysicsWorld;
using detail::ToBt;
using detail::ToVec3;

namespace {

// The world is made on the first call, so even a settings call that comes before the first physics
// component works on a complete world.
PhysicsWorld& W() { return PhysicsWorld::Get(); }

/// What a query accepts: triggers or not (per object), layers (per collider).
struct Filter {
  // Bit n set accepts layer n, so -1 accepts all 32 layers and 0 accepts none.
  int mask;
  bool triggers;
  // Runs before a shape is looked at, so a rejected trigger costs no geometry test; bodies and
  // static colliders pass whatever the flag is.
  bool Object(const ObjectInfo& i) const { return triggers || i.kind != ObjectInfo::Kind::Trigger; }
  // Reads the collider's own layer, not its body's. The unsigned cast makes the shift of a
  // negative mask bring in zeros, and `& 31` keeps the shift count in range. With mask 16, layer 4
  // gives (16 >> 4) & 1 = 1 and layer 3 gives 0.
  bool Layer(const ColliderState& s) const { return (static_cast<unsigned>(mask) >> (s.info.layer & 31)) & 1u; }
};

Filter MakeFilter(int mask, QueryTriggerInteraction q) {
  // The global flag is read when the query is made, so changing it affects the next query; a value
  // other than Collide or UseGlobal leaves triggers out.
  const bool triggers =
      q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && W().queriesHitTriggers);
  return Filter{mask, triggers};
}

float QueryDistance(float maxDistance) {
  // Written as a negated comparison so that NaN fails it too and becomes 0, which the casts treat
  // as nothing to do. An infinite distance is cut to MaxQueryDistance below, which keeps the end
  // point of the cast finite.
  if (!(maxDistance > 0.0f)) return 0.0f;
  return std::min(maxDistance, Physics::MaxQueryDistance);
}

RaycastHit MakeHit(const ColliderState& s, const Vec3& point, const Vec3& normal, float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = Normalized(normal);
  h.distance = distance;
  h.collider = s.component;
  // A collider without an owning body reports a null rigidbody, so callers must test it before
  // use.
  h.rigidbody = s.owner ? s.owner->component : nullptr;
  return h;
}

// ---------------------------------------------------------------------------------------
// Overlaps.

struct AabbCollector final : btBroadphaseAabbCallback {
  // Refers to the caller's vector, so its storage can be kept from one query to the next.
  std::vector<btCollisionObject*>& objects;
  explicit AabbCollector(std::vector<btCollisionObject*>& out) : objects(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Reduces a narrow-phase run to one yes or no. The base class would store the points in a contact
// manifold, but none is attached here, so addContactPoint is replaced and only looks at the depth.
struct OverlapResult final : btManifoldResult {
  OverlapResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    // Bullet's depth is a signed distance: negative when the shapes penetrate, positive across a
    // gap. Exactly touching shapes, at 0, count as overlapping.
    if (depth <= 0) hit = true;
  }
  bool hit = false;
};

/// The query shape, with a sphere's centre and radius kept for the quick tests.
struct QueryShape {
  // Held by reference: the Bullet shape must outlive the query that uses it.
  const btConvexShape& shape;
  btTransform transform;
  // When set, `center` and `radius` must describe the same sphere as `shape`, because the quick
  // tests read them and the generic test reads the shape.
  bool sphere = false;
  btVector3 center{0, 0, 0};
  btScalar radius = 0;
};

// Projects p onto the line through a and b and clamps the result to the ends. For a = (0,-1,0), b
// = (0,1,0) and p = (3,5,0), t is 12 / 4 = 3, clamped to 1, which gives (0,1,0). A segment of zero
// length yields a rather than dividing by zero.
btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar l2 = ab.length2();
  const btScalar t = l2 > 0 ? btClamped((p - a).dot(ab) / l2, btScalar(0), btScalar(1)) : btScalar(0);
  return a + ab * t;
}

// Lets Bullet's own collision algorithm for this pair of shape types decide, so hulls, triangle
// meshes and other shapes without a quick test need no code here.
bool GenericOverlap(const QueryShape& q, const btCollisionShape& shape, const btTransform& transform,
                    const btCollisionObject* object) {
  // The wrappers need a collision object on each side, so the query shape gets a temporary one
  // that is never added to the world.
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btConvexShape*>(&q.shape));
  probe.setWorldTransform(q.transform);
  btCollisionObjectWrapper wa(nullptr, &q.shape, &probe, q.transform, -1, -1);
  btCollisionObjectWrapper wb(nullptr, &shape, object, transform, -1, -1);
  btCollisionDispatcher& dispatcher = W().Dispatcher();
  // Asks for the closest-point variety of algorithm with no shared manifold, so the query stays
  // apart from the contact pairs that the simulation keeps.
  btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (!algorithm) return false;
  OverlapResult result(&wa, &wb);
  algorithm->processCollision(&wa, &wb, W().World().getDispatchInfo(), &result);
  // The algorithm was constructed in memory handed out by the dispatcher, so it is destroyed by
  // hand and its memory returned to the dispatcher; a plain `delete` would not match the
  // allocation.
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
  return result.hit;
}

// Takes the shape and transform apart from the object because a compound child has its own of
// each, while `object` is still the whole body that Bullet's wrapper expects.
bool Overlaps(const QueryShape& q, const btCollisionShape& shape, const btTransform& transform,
              const btCollisionObject* object) {
  btVector3 mn, mx;
  shape.getAabb(transform, mn, mx);
  if (q.sphere) {
    // Spheres against primitives are exact and cheap; the rest gets quick accept and reject tests.
    const btVector3 closest(btClamped(q.center.x(), mn.x(), mx.x()), btClamped(q.center.y(), mn.y(), mx.y()),
                            btClamped(q.center.z(), mn.z(), mx.z()));
    // Measures from the centre to the nearest point of the bounds, which is tighter than comparing
    // two boxes. With bounds 0..1 on each axis, centre (2,2,0.5) and radius 1.2, the squared
    // distance is 2 against 1.44, so it is rejected although the two bounding boxes overlap.
    if ((closest - q.center).length2() > q.radius * q.radius) return false;
    switch (shape.getShapeType()) {
      case SPHERE_SHAPE_PROXYTYPE: {
        // Two spheres touch when their centres are no farther apart than the sum of the radii;
        // comparing squares saves the root.
        const btScalar r = q.radius + static_cast<const btSphereShape&>(shape).getRadius();
        return (transform.getOrigin() - q.center).length2() <= r * r;
      }
      case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        // Moves the centre into the box's frame, where the box is axis-aligned and clamping gives
        // its nearest point. A centre inside the box clamps to itself, so the distance is 0 and
        // even a zero radius hits.
        const btVector3 local = transform.invXform(q.center);
        const btVector3 c(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                          btClamped(local.z(), -half.z(), half.z()));
        return (c - local).length2() <= q.radius * q.radius;
      }
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        // Half the capsule's inner segment along its up axis, in its own frame. The capsule is
        // that segment thickened by its radius, so the test is a distance from point to segment
        // against both radii.
        btVector3 axis(0, 0, 0);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        const btVector3 local = transform.invXform(q.center);
        const btScalar r = q.radius + capsule.getRadius();
        return (ClosestOnSegment(local, -axis, axis) - local).length2() <= r * r;
      }
      default: {
        btVector3 c;
        btScalar r;
        shape.getBoundingSphere(c, r);
        // Farthest that the shape's bounding sphere reaches from the query centre. With that
        // sphere 2 away and of radius 1, reach is 3, so a query of radius 4 surely contains the
        // shape. A larger reach proves nothing and falls through to the generic test.
        const btScalar reach = (transform * c - q.center).length() + r;
        if (reach <= q.radius) return true;  // wholly inside the query
        break;
      }
    }
  } else {
    btVector3 qmn, qmx;
    q.shape.getAabb(q.transform, qmn, qmx);
    // The broadphase bounds of a compound cover all its children, so each child's own bounds are
    // checked here before the costly test.
    if (!TestAabbAgainstAabb2(mn, mx, qmn, qmx)) return false;
  }
  return GenericOverlap(q, shape, transform, object);
}

/// Calls `found(ColliderState&)` for each collider overlapping the query until it returns false.
template <class F>
void Overlap(const QueryShape& q, Filter filter, F&& found) {
  // Must come before the broadphase test, or colliders whose transforms moved since the last sync
  // would be looked for at their old places.
  W().SyncForQuery();
  btVector3 mn, mx;
  q.shape.getAabb(q.transform, mn, mx);
  static std::vector<btCollisionObject*> objects;  // reused: queries never run inside one another
  objects.clear();
  AabbCollector collector(objects);
  W().Broadphase().aabbTest(mn, mx, collector);
  bool go = true;
  for (size_t i = 0; i < objects.size() && go; ++i) {
    const btCollisionObject* object = objects[i];
    const ObjectInfo* info = PhysicsWorld::InfoOf(object);
    if (!info || !filter.Object(*info)) continue;
    // A compound is one Bullet object for several colliders, so its children are tested and
    // reported one by one, each against its own layer.
    if (info->kind == ObjectInfo::Kind::Body && info->body->compound) {
      const auto& children = info->body->children;
      const btCompoundShape& compound = *info->body->compound;
      for (int c = 0; c < compound.getNumChildShapes() && go; ++c) {
        // Relies on `children` having the same order as the compound's child shapes; a mismatch
        // would report the wrong collider.
        ColliderState& s = *children[static_cast<size_t>(c)];
        if (!filter.Layer(s)) continue;
        // Child transforms are relative to the body's Bullet frame, so the object's world
        // transform is applied on the left.
        const btTransform t = object->getWorldTransform() * compound.getChildTransform(c);
        if (Overlaps(q, *compound.getChildShape(c), t, object)) go = found(s);
      }
      continue;
    }
    // There is no child to pick here: -1 yields the collider of a static or trigger object, or the
    // first shaped collider of a body, and null for a body that has none.
    ColliderState* s = PhysicsWorld::Resolve(*info, -1);
    if (!s || !filter.Layer(*s)) continue;
    if (Overlaps(q, *object->getCollisionShape(), object->getWorldTransform(), object)) go = found(*s);
  }
  // Drops the pointers, which could go stale when objects are freed, but keeps the capacity for
  // the next query.
  objects.clear();
}

// Fills the buffer in the order the broadphase yields objects, not by distance, and stops the
// search once it is full. With room for 2, the second hit makes `count < maxResults` false.
// Entries past the returned count are left untouched.
int OverlapInto(const QueryShape& q, Collider** results, int maxResults, Filter filter) {
  if (!results || maxResults <= 0) return 0;
  int count = 0;
  Overlap(q, filter, [&](ColliderState& s) {
    results[count++] = s.component;
    return count < maxResults;
  });
  return count;
}

std::vector<Collider*> OverlapAll(const QueryShape& q, Filter filter) {
  std::vector<Collider*> out;
  Overlap(q, filter, [&](ColliderState& s) {
    out.push_back(s.component);
    return true;
  });
  return out;
}

// The radius passed must equal the shape's own, and the shape must outlive the returned query.
QueryShape SphereQuery(const btSphereShape& shape, const Vec3& center, float radius) {
  QueryShape q{shape, btTransform(btQuaternion::getIdentity(), ToBt(center))};
  q.sphere = true;
  q.center = ToBt(center);
  q.radius = radius;
  return q;
}

/// A capsule between two points, along Bullet's y axis.
struct CapsuleQuery {
  btCapsuleShape shape;
  btTransform transform;
  // Bullet's capsule height is the distance between the cap centres, so the points map to it
  // directly: (0,0,0) to (4,0,0) with radius 0.5 gives height 4, centre (2,0,0) and a total length
  // of 5. Points closer than 1e-6 have no usable direction, so the capsule stays upright.
  CapsuleQuery(const Vec3& p0, const Vec3& p1, float radius)
      : shape(std::max(radius, 1e-4f), glm::length(p1 - p0)),
        transform(ToBt(FromToRotation(Vec3(0, 1, 0), glm::length(p1 - p0) > 1e-6f ? p1 - p0 : Vec3(0, 1, 0))),
                  ToBt((p0 + p1) * 0.5f)) {}
};

// ---------------------------------------------------------------------------------------
// Rays and sweeps.

struct Hit {
  ColliderState* collider;
  // Share of the cast's length, from 0 at the start to 1 at the end.
  float fraction;
  Vec3 point;
  Vec3 normal;
};

/// Keeps the closest hit, or the closest hit of every collider.
struct HitList {
  bool all;
  std::vector<Hit> hits;
  // One collider can be reported several times, for example by different triangles of a mesh. With
  // `all` set, hits at 0.6, 0.3 and 0.5 on one collider leave only the 0.3 one; without it, the
  // list never holds more than one entry. On a tie the earlier hit stays.
  void Add(const Hit& h) {
    if (!all) {
      if (hits.empty())
        hits.push_back(h);
      else if (h.fraction < hits[0].fraction)
        hits[0] = h;
      return;
    }
    for (Hit& old : hits)
      if (old.collider == h.collider) {
        if (h.fraction < old.fraction) old = h;
        return;
      }
    hits.push_back(h);
  }
};

struct RayQuery final : btCollisionWorld::RayResultCallback {
  RayQuery(Filter f, bool all, const btVector3& from, const btVector3& to) : filter(f), list{all, {}}, a(from), b(to) {}
  // Replaces Bullet's group and mask test. Layers cannot be decided yet, as the collider hit
  // inside a body is not known until addSingleResult.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectInfo* info = PhysicsWorld::InfoOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return info && filter.Object(*info);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const ObjectInfo* info = PhysicsWorld::InfoOf(r.m_collisionObject);
    // For a compound, Bullet passes the child's index as the triangle index, which Resolve uses to
    // find the collider. For a static mesh it is a real triangle number, and Resolve ignores it.
    ColliderState* s = info ? PhysicsWorld::Resolve(*info, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1)
                            : nullptr;
    // Returning the fraction unchanged leaves the ray at its present length, so a collider on a
    // rejected layer does not hide one behind it.
    if (!s || !filter.Layer(*s)) return m_closestHitFraction;
    const btVector3 n =
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    list.Add(Hit{s, static_cast<float>(r.m_hitFraction), ToVec3(a.lerp(b, r.m_hitFraction)), ToVec3(n)});
    // The ray keeps its full length here, so colliders behind this one are still found.
    if (list.all) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    // Shortens the ray to this hit, so Bullet can skip what lies farther away.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  Filter filter;
  HitList list;
  // Ends of the ray in world space, kept because the hit point is interpolated between them.
  btVector3 a, b;
};

// The sweep's counterpart of RayQuery, with the same filtering and the same rule for clipping.
struct SweepQuery final : btCollisionWorld::ConvexResultCallback {
  SweepQuery(Filter f, bool all) : filter(f), list{all, {}} {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectInfo* info = PhysicsWorld::InfoOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return info && filter.Object(*info);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const ObjectInfo* info = PhysicsWorld::InfoOf(r.m_hitCollisionObject);
    ColliderState* s = info ? PhysicsWorld::Resolve(*info, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1)
                            : nullptr;
    if (!s || !filter.Layer(*s)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, Bullet gives this point in world space for a sweep, so it is used as it
    // is, whereas the ray computes its point from the fraction.
    list.Add(Hit{s, static_cast<float>(r.m_hitFraction), ToVec3(r.m_hitPointLocal), ToVec3(n)});
    if (list.all) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  Filter filter;
  HitList list;
};

std::vector<RaycastHit> CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, Filter filter, bool all) {
  std::vector<RaycastHit> out;
  const Vec3 dir = Normalized(direction);
  const float distance = QueryDistance(maxDistance);
  // A zero direction or distance gives an empty result before the world is even synced.
  if (dir == Vec3(0.0f) || distance <= 0.0f) return out;
  W().SyncForQuery();
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * distance);
  RayQuery query(filter, all, from, to);
  W().World().rayTest(from, to, query);
  // Turns the fraction into a distance from the origin: 0.25 of a 40-unit ray is 10.
  for (const Hit& h : query.list.hits) out.push_back(MakeHit(*h.collider, h.point, h.normal, h.fraction * distance));
  // Bullet reports hits in the order it visits objects, so they must be sorted; CopyHits counts on
  // the nearest coming first.
  std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return out;
}

// Combines a sweep, for what the sphere runs into, with an overlap test at the origin, for what it
// already touches. Without `all` the result holds at most one hit.
std::vector<RaycastHit> CastSphere(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, Filter filter,
                              bool all) {
  std::vector<RaycastHit> out;
  const Vec3 dir = Normalized(direction);
  const float distance = QueryDistance(maxDistance);
  if (dir == Vec3(0.0f) || distance <= 0.0f) return out;
  W().SyncForQuery();
  btSphereShape sphere(std::max(radius, 1e-4f));
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * distance));
  SweepQuery query(filter, all);
  W().World().convexSweepTest(&sphere, from, to, query);
  // Colliders the sphere already overlaps at the start: distance 0, no point, facing the sweep.
  std::vector<ColliderState*> inside;
  // Uses the shape's radius rather than the argument, so that the minimum applied above holds for
  // both tests.
  Overlap(SphereQuery(sphere, origin, sphere.getRadius()), filter, [&](ColliderState& s) {
    inside.push_back(&s);
    return true;
  });
  // A collider touched at the start may be reported by the sweep as well; skipping it here keeps
  // it to one entry.
  for (const Hit& h : query.list.hits)
    if (std::find(inside.begin(), inside.end(), h.collider) == inside.end())
      out.push_back(MakeHit(*h.collider, h.point, h.normal, h.fraction * distance));
  for (ColliderState* s : inside) {
    // A starting overlap has distance 0 and so beats a sweep hit when only the nearest is wanted.
    if (!all && !out.empty()) out.clear();
    out.push_back(MakeHit(*s, Vec3(0.0f), -dir, 0.0f));
    if (!all) break;
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  if (!all && out.size() > 1) out.resize(1);
  return out;
}

// Keeps the nearest hits because the input is sorted: 5 hits with room for 3 copies the first 3. A
// null buffer or a size of 0 or less gives 0.
int CopyHits(const std::vector<RaycastHit>& hits, RaycastHit* results, int maxResults) {
  if (!results || maxResults <= 0) return 0;
  const int n = std::min(static_cast<int>(hits.size()), maxResults);
  std::copy(hits.begin(), hits.begin() + n, results);
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Settings.

Vec3 Physics::Gravity() { return W().Gravity(); }
void Physics::SetGravity(const Vec3& gravity) { W().SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }
bool Physics::AutoSyncTransforms() { return W().autoSyncTransforms; }
// When off, queries see poses as of the last sync, so callers that move transforms must call
// SyncTransforms themselves.
void Physics::SetAutoSyncTransforms(bool on) { W().autoSyncTransforms = on; }
void Physics::SyncTransforms() { W().Sync(); }

// The world stores which layers collide, the opposite of what is asked here, hence the negation.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { W().SetLayersCollide(layerA, layerB, !ignore); }
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !W().LayersCollide(layerA, layerB); }
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { W().SetIgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return W().GetIgnoreCollision(a, b); }

const std::string& Physics::LayerToName(int layer) {
  // Gives an out-of-range layer such as -1 or 32 something lasting to refer to, since the function
  // returns a reference.
  static const std::string none;
  return layer >= 0 && layer < 32 ? W().layerNames[static_cast<size_t>(layer)] : none;
}

int Physics::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty names, so without this check an empty name would match the first
  // unnamed slot.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (W().layerNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

void Physics::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) W().layerNames[static_cast<size_t>(layer)] = std::move(name);
}

// Names that are not found are skipped. With the default names, \"Default\" and \"Water\" give 1 |
// 16 = 17; if none is found the mask is 0, which accepts no layer.
int Physics::GetMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  for (std::string_view n : layerNames)
    if (const int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
  return mask;
}

int Physics::BodyCount() { return static_cast<int>(W().Bodies().size()); }
int Physics::AwakeBodyCount() { return W().AwakeBodies(); }
double Physics::MeanStepMilliseconds() { return W().MeanStepMilliseconds(); }
void Physics::SetWorkerThreads(int count) { W().SetWorkerThreads(count); }
int Physics::WorkerThreads() { return W().WorkerThreads(); }
void Physics::ResetSettings() { W().ResetSettings(); }

// ---------------------------------------------------------------------------------------
// Overlaps.

int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, Collider** results, int maxResults, int layerMask,
                                   QueryTriggerInteraction q) {
  // A negative radius counts as 0, which queries the centre point alone.
  const btSphereShape sphere(std::max(radius, 0.0f));
  return OverlapInto(SphereQuery(sphere, center, std::max(radius, 0.0f)), results, maxResults, MakeFilter(layerMask, q));
}

// The vector's size, not its capacity, is the limit: it must be sized beforehand and is never
// grown, so an empty one returns 0.
int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Collider*>& results, int layerMask,
                                   QueryTriggerInteraction q) {
  return OverlapSphereNonAlloc(center, radius, results.data(), static_cast<int>(results.size()), layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
  const btSphereShape sphere(std::max(radius, 0.0f));
  return OverlapAll(SphereQuery(sphere, center, std::max(radius, 0.0f)), MakeFilter(layerMask, q));
}

bool Physics::CheckSphere(const Vec3& center, float radius, int layerMask, QueryTriggerInteraction q) {
  Collider* one = nullptr;
  // A buffer of one ends the search at the first overlap found.
  return OverlapSphereNonAlloc(center, radius, &one, 1, layerMask, q) > 0;
}

int Physics::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, Collider** results, int maxResults,
                                const Quat& orientation, int layerMask, QueryTriggerInteraction q) {
  // Negative extents are taken as positive, and a flat side gets a small thickness so the box
  // keeps a volume.
  btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
  // Removes Bullet's collision margin, which rounds the corners in the narrow phase; the box keeps
  // its outer size.
  box.setMargin(0);
  const QueryShape query{box, ToBt(center, orientation)};
  return OverlapInto(query, results, maxResults, MakeFilter(layerMask, q));
}

int Physics::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                                const Quat& orientation, int layerMask, QueryTriggerInteraction q) {
  return OverlapBoxNonAlloc(center, halfExtents, results.data(), static_cast<int>(results.size()), orientation,
                            layerMask, q);
}

int Physics::OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius, Collider** results,
                                    int maxResults, int layerMask, QueryTriggerInteraction q) {
  // Must stay a named local, because the QueryShape below refers to the Bullet shape inside it.
  const CapsuleQuery capsule(point0, point1, radius);
  const QueryShape query{capsule.shape, capsule.transform};
  return OverlapInto(query, results, maxResults, MakeFilter(layerMask, q));
}

int Physics::OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius,
                                    std::vector<Collider*>& results, int layerMask, QueryTriggerInteraction q) {
  return OverlapCapsuleNonAlloc(point0, point1, radius, results.data(), static_cast<int>(results.size()), layerMask, q);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, int layerMask,
                                               QueryTriggerInteraction q) {
  const CapsuleQuery capsule(point0, point1, radius);
  const QueryShape query{capsule.shape, capsule.transform};
  return OverlapAll(query, MakeFilter(layerMask, q));
}

// ---------------------------------------------------------------------------------------
// Rays and sweeps.

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  const auto hits = CastRay(origin, direction, maxDistance, MakeFilter(layerMask, q), false);
  if (hits.empty()) return false;
  // Written only on success; after a miss the caller's `hit` keeps its old contents.
  hit = hits[0];
  return true;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

// Uses the segment's length as the maximum distance, so nothing beyond `end` is hit, and
// `hit.distance` counts from `start`. Two equal points return false without a cast.
bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask, QueryTriggerInteraction q) {
  const float length = glm::length(end - start);
  return length > 0.0f && Raycast(start, end - start, hit, length, layerMask, q);
}

int Physics::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, RaycastHit* results, int maxResults,
                             float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // The complete sorted list is built first and then cut to the buffer, so a small buffer still
  // receives the nearest hits.
  return CopyHits(CastRay(origin, direction, maxDistance, MakeFilter(layerMask, q), true), results, maxResults);
}

int Physics::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                             float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return RaycastNonAlloc(origin, direction, results.data(), static_cast<int>(results.size()), maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
  return CastRay(origin, direction, maxDistance, MakeFilter(layerMask, q), true);
}

// Returns true also when the sphere starts inside a collider. The hit then has distance 0 and a
// zero point, so callers should check the distance before using the point.
bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction q) {
  const auto hits = CastSphere(origin, radius, direction, maxDistance, MakeFilter(layerMask, q), false);
  if (hits.empty()) return false;
  hit = hits[0];
  return true;
}

int Physics::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* results,
                                int maxResults, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return CopyHits(CastSphere(origin, radius, direction, maxDistance, MakeFilter(layerMask, q), true), results, maxResults);
}

int Physics::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                                QueryTriggerInteraction q) {
  return SphereCastNonAlloc(origin, radius, direction, results.data(), static_cast<int>(results.size()), maxDistance,
                            layerMask, q);
}

}  // namespace engine
