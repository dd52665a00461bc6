/*
 * Decides which pairs of Bullet objects may exist, from a symmetric matrix of layer masks,
 * per-object excluded layers, body and trigger rules, and a set of ignored collider pairs. The
 * broadphase callback looks up the ObjectInfo of both proxies and passes them to ShouldCollide.
 * Bullet keeps the pairs it has accepted, so a setter that changes an answer then refreshes the
 * objects concerned and wakes bodies. Ignored pairs are keyed by record address, so Forget has to
 * run before a record goes away.
 */
#include "engine/physics/bullet/LayerFilter.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine::detail {

/// What Bullet's pair cache calls.
struct LayerFilter::BroadphaseCallback final : btOverlapFilterCallback {
  explicit BroadphaseCallback(const LayerFilter& f) : filter(f) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const ObjectInfo* a = PhysicsWorld::InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo* b = PhysicsWorld::InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    return filter.ShouldCollide(*a, *b);
  }
  const LayerFilter& filter;
};

LayerFilter::LayerFilter(PhysicsWorld& world) : _world(world), _callback(std::make_unique<BroadphaseCallback>(*this)) {
  _layerMasks.fill(~0u);
}

// Defined here because the unique_ptr needs the complete BroadphaseCallback type to delete it.
LayerFilter::~LayerFilter() = default;

btOverlapFilterCallback& LayerFilter::Callback() { return *_callback; }

// The mix is not symmetric: (x, y) and (y, x) are different keys, so callers put the lower address
// first.
size_t LayerFilter::PairHash::operator()(const std::pair<const void*, const void*>& p) const noexcept {
  const auto a = reinterpret_cast<std::uintptr_t>(p.first);
  const auto b = reinterpret_cast<std::uintptr_t>(p.second);
  return static_cast<size_t>(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2)));
}

bool LayerFilter::ShouldCollide(const ObjectInfo& a, const ObjectInfo& b) const {
  if (a.body && a.body == b.body) return false;  // a body and its own triggers
  if (!LayersCollide(a.layer, b.layer)) return false;
  // Either side can veto. With excludeLayers 4 on a and b on layer 2, 4 >> 2 leaves bit 0 set and
  // the pair is refused.
  if (((a.excludeLayers >> (b.layer & 31)) & 1u) || ((b.excludeLayers >> (a.layer & 31)) & 1u)) return false;
  if (a.kind == ObjectInfo::Kind::Trigger || b.kind == ObjectInfo::Kind::Trigger) {
    if (!a.body && !b.body) return false;  // a trigger needs a body on one side
  } else {
    // Two solid objects need at least one non-kinematic body between them; statics have no body
    // and count as not dynamic.
    auto dynamic = [](const BodyState* s) { return s && !s->component->IsKinematic(); };
    if (!dynamic(a.body) && !dynamic(b.body)) return false;
  }
  if (_ignored.empty()) return true;
  auto members = [](const ObjectInfo& i, const std::vector<ColliderState*>*& many, const ColliderState*& one) {
    if (i.kind == ObjectInfo::Kind::Body)
      many = &i.body->solids;
    else
      one = i.collider;
  };
  const std::vector<ColliderState*>* manyA = nullptr;
  const std::vector<ColliderState*>* manyB = nullptr;
  const ColliderState* oneA = nullptr;
  const ColliderState* oneB = nullptr;
  members(a, manyA, oneA);
  members(b, manyB, oneB);
  // One ignored match rejects the whole pair of objects: with 3 solids against 2, a single hit
  // among the 6 combinations is enough. A zero ignoreCount skips the inner loop.
  auto test = [&](const ColliderState* x) {
    if (!x || x->ignoreCount == 0) return false;
    if (oneB) return Ignored(*x, *oneB);
    for (const ColliderState* y : *manyB)
      if (Ignored(*x, *y)) return true;
    return false;
  };
  if (oneA) return !test(oneA);
  for (const ColliderState* x : *manyA)
    if (test(x)) return false;
  return true;
}

bool LayerFilter::Ignored(const ColliderState& a, const ColliderState& b) const {
  if (a.ignoreCount == 0 || b.ignoreCount == 0) return false;
  const void* x = std::min<const void*>(&a, &b);
  const void* y = std::max<const void*>(&a, &b);
  return _ignored.count({x, y}) > 0;
}

void LayerFilter::SetIgnored(ColliderState& a, ColliderState& b, bool ignore) {
  if (&a == &b) return;
  const void* x = std::min<const void*>(&a, &b);
  const void* y = std::max<const void*>(&a, &b);
  if (ignore) {
    // A repeated call changes nothing, so each pair is counted once on both sides.
    if (!_ignored.insert({x, y}).second) return;
    ++a.ignoreCount;
    ++b.ignoreCount;
  } else {
    if (_ignored.erase({x, y}) == 0) return;
    --a.ignoreCount;
    --b.ignoreCount;
  }
  // Pairs the broadphase already holds are asked again.
  for (ColliderState* s : {&a, &b}) {
    // A collider built into a body is refreshed through that body, a standalone one through its
    // own object.
    if (s->owner && s->owner->inWorld)
      RefreshObject(s->owner->rb.get());
    else if (s->object && s->inWorld)
      RefreshObject(s->object.get());
  }
}

void LayerFilter::Forget(const ColliderState& s) {
  if (s.ignoreCount > 0) std::erase_if(_ignored, [&](const auto& p) { return p.first == &s || p.second == &s; });
}

void LayerFilter::SetLayersCollide(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  // Both rows are always written together, so comparing row a is enough to detect a change. Layers
  // wrap: 35 is treated as 3.
  const std::uint32_t before = _layerMasks[a];
  if (collide) {
    _layerMasks[a] |= 1u << b;
    _layerMasks[b] |= 1u << a;
  } else {
    _layerMasks[a] &= ~(1u << b);
    _layerMasks[b] &= ~(1u << a);
  }
  if (_layerMasks[a] != before) RefreshAllObjects();
}

void LayerFilter::Reset() {
  bool changed = std::any_of(_layerMasks.begin(), _layerMasks.end(), [](std::uint32_t m) { return m != ~0u; });
  _layerMasks.fill(~0u);
  for (const auto& [a, b] : _ignored) {
    // Undoes the count SetIgnored added for this pair; both records must still exist here.
    --static_cast<ColliderState*>(const_cast<void*>(a))->ignoreCount;
    --static_cast<ColliderState*>(const_cast<void*>(b))->ignoreCount;
    changed = true;
  }
  _ignored.clear();
  if (changed) RefreshAllObjects();
}

void LayerFilter::RefreshObject(btCollisionObject* object) {
  if (!object || !object->getBroadphaseHandle()) return;
  _world.World().refreshBroadphaseProxy(object);
  // What rested on the old pairs must notice they are gone.
  const ObjectInfo* info = PhysicsWorld::InfoOf(object);
  if (info && info->kind == ObjectInfo::Kind::Body) {
    object->activate(true);
  } else {
    // A static or trigger has no body of its own to wake, so the bodies inside its bounding box
    // are woken instead.
    btVector3 mn, mx;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), mn, mx);
    _world.WakeBodiesIn(ToVec3(mn), ToVec3(mx));
  }
}

void LayerFilter::RefreshAllObjects() {
  auto& objects = _world.World().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->getBroadphaseHandle()) _world.World().refreshBroadphaseProxy(objects[i]);
  for (BodyState* b : _world.Bodies()) b->rb->activate(true);
}

}  // namespace engine::detail
