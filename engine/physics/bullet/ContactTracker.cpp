/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls on behaviours. After a step
 * Collect matches the touching collider pairs against the _pairs table and writes events that
 * refer to ranges of one shared contact array. Dispatch then sends them, checking each pair again
 * because a receiver may have ended it meanwhile. EndPairs sends exits outside that queue,
 * possibly from within another notification. In a pair, `a` has the lower serial; impulses and
 * normals are stored as `a` sees them and negated for `b`.
 */
#include "engine/physics/bullet/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {

// A trigger pair ends once its shapes are this far apart (Bullet keeps points a little
// beyond touching; without the slack a pair resting on the edge would flicker).
constexpr float TriggerSlack = 0.005f;

template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

/// Every behaviour that hears a collider: those on its object and, for a collider on a
/// child, those on its body's object. Disabled behaviours hear too (game code written for
/// this engine switches itself on in response); inactive or dying objects do not. Only
/// behaviours whose type handles `event` are told: the others are skipped by a flag.
template <class F>
void ForReceivers(const ColliderState& s, std::uint8_t event, F&& f) {
  GameObject& own = s.component->gameObject();
  // Read before the first visit, since a behaviour told there may detach the collider and clear
  // `s.owner`.
  GameObject* bodyObject = s.owner ? &s.owner->component->gameObject() : nullptr;
  auto visit = [&](GameObject& g) {
    if (!g.ActiveInHierarchy() || g.IsDestroying()) return;
    const auto& components = g.Components();
    // Goes by index and reads the size again each turn, because a behaviour may add components
    // while it is told.
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (!(c->ContactEvents() & event) || c->IsDestroying()) continue;
      auto* b = static_cast<Behaviour*>(c);  // only behaviours have contact events
      // An exception is logged and stops at the behaviour that threw it; the remaining ones are
      // still told.
      try {
        f(*b);
      } catch (const std::exception& e) {
        Log::Error("a physics notification of a component on '" + g.name + "' failed: " + e.what());
      }
    }
  };
  visit(own);
  // A collider on the body's own object would otherwise be heard twice.
  if (bodyObject && bodyObject != &own) visit(*bodyObject);
}

/// Whether any receiver of `s` handles `event` (so the collision is worth filling in).
bool Hears(const ColliderState& s, std::uint8_t event) {
  // Active and destroying states are not checked here, so the answer may be true although
  // ForReceivers then tells nobody. It serves to save work.
  bool any = false;
  auto look = [&](const GameObject& g) {
    for (const auto& c : g.Components()) any = any || (c->ContactEvents() & event);
  };
  look(s.component->gameObject());
  if (s.owner && &s.owner->component->gameObject() != &s.component->gameObject()) look(s.owner->component->gameObject());
  return any;
}

// A collider without a body counts as standing still.
Vec3 BodyVelocity(const ColliderState& s) { return s.owner ? s.owner->preVelocity : Vec3(0.0f); }

/// What the solver pushed the manifold's first body with at a point: normal and friction.
Vec3 PointImpulse(const btManifoldPoint& pt) {
  // Bullet's normal points from the second body towards the first, so a positive impulse along it
  // pushes the first body. The two friction directions add the sideways part.
  return ToVec3(pt.m_normalWorldOnB * pt.getAppliedImpulse() + pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2);
}

}  // namespace

size_t ContactTracker::KeyHash::operator()(const Key& k) const noexcept {
  const auto a = reinterpret_cast<std::uintptr_t>(k.a);
  const auto b = reinterpret_cast<std::uintptr_t>(k.b);
  // The shift drops low address bits that alignment tends to make equal. Two different multipliers
  // keep (a, b) and (b, a) from hashing alike.
  return static_cast<size_t>((a >> 4) * 0x9E3779B97F4A7C15ull ^ (b >> 4) * 0xC2B2AE3D27D4EB4Full);
}

void ContactTracker::Collect(std::uint32_t stepId) {
  _stepId = stepId;
  _events.clear();
  _contacts.clear();
  btCollisionDispatcher& dispatcher = _world.Dispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    // A manifold can exist without points while just the bounds overlap; that is not a touch.
    if (count == 0) continue;
    const ObjectInfo* i0 = PhysicsWorld::InfoOf(m->getBody0());
    const ObjectInfo* i1 = PhysicsWorld::InfoOf(m->getBody1());
    if (!i0 || !i1 || (!i0->listens && !i1->listens)) continue;
    const bool trigger = i0->kind == ObjectInfo::Kind::Trigger || i1->kind == ObjectInfo::Kind::Trigger;
    // Two inactive sides start no new pair, and a known pair is kept without stays.
    const bool asleep = !m->getBody0()->isActive() && !m->getBody1()->isActive();
    // A manifold normally holds one collider pair; a compound may share one across children.
    ColliderState* first0 = nullptr;
    ColliderState* first1 = nullptr;
    int points[MANIFOLD_CACHE_SIZE];
    bool used[MANIFOLD_CACHE_SIZE] = {};
    // Groups the points by collider pair. If four points belong to children 0, 1, 0, 1, the turn
    // for p = 0 takes points 0 and 2, the turn for p = 1 takes 1 and 3, and p = 2 and 3 are
    // skipped as used. Touch then runs twice.
    for (int p = 0; p < count; ++p) {
      if (used[p]) continue;
      const btManifoldPoint& pt = m->getContactPoint(p);
      first0 = PhysicsWorld::Resolve(*i0, pt.m_index0);
      first1 = PhysicsWorld::Resolve(*i1, pt.m_index1);
      int n = 0;
      for (int q = p; q < count; ++q) {
        if (used[q]) continue;
        const btManifoldPoint& other = m->getContactPoint(q);
        if (q == p || (PhysicsWorld::Resolve(*i0, other.m_index0) == first0 &&
                       PhysicsWorld::Resolve(*i1, other.m_index1) == first1)) {
          used[q] = true;
          points[n++] = q;
        }
      }
      // The points are already marked used, so an unresolved group is not looked at again.
      if (!first0 || !first1 || first0 == first1) continue;
      // Bullet may list the two bodies in either order. Sorting by serial gives a pair one key.
      const bool swapped = first1->serial < first0->serial;
      Touch(swapped ? first1 : first0, swapped ? first0 : first1, swapped, trigger, asleep, m, n, points);
    }
  }
  // Tracked pairs that no manifold confirmed have parted; told in registration order, not
  // in the map's (address-hashed) order.
  const size_t firstExit = _events.size();
  for (auto& [key, p] : _pairs) {
    if (p.seenStep == _stepId || p.exiting) continue;
    // The pair stays in the table until Send erases it, so the queued exit can still be checked
    // against its generation.
    p.exiting = true;
    _events.push_back(Event{Kind::Exit, p.trigger, p.a, p.b, p.generation, BodyVelocity(*p.a), BodyVelocity(*p.b),
                            Vec3(0.0f), 0, 0});
  }
  std::sort(_events.begin() + static_cast<std::ptrdiff_t>(firstExit), _events.end(), [](const Event& x, const Event& y) {
    return x.a->serial != y.a->serial ? x.a->serial < y.a->serial : x.b->serial < y.b->serial;
  });
}

// Handles one group of points: it starts a pair, confirms a known one, or adds points to the event
// this step already has. Returning without setting `seenStep` leaves a known pair unconfirmed, and
// Collect then queues its exit.
void ContactTracker::Touch(ColliderState* a, ColliderState* b, bool swapped, bool trigger, bool asleep,
                           const void* manifold, int pointCount, const int* pointIndices) {
  const auto* m = static_cast<const btPersistentManifold*>(manifold);
  // Distances are negative where shapes overlap, so the minimum is the deepest point of the group.
  float minSeparation = 1e30f;
  for (int k = 0; k < pointCount; ++k)
    minSeparation = std::min(minSeparation, static_cast<float>(m->getContactPoint(pointIndices[k]).getDistance()));

  const Key key{a, b};
  auto it = _pairs.find(key);
  PairState* pair = nullptr;
  Kind kind = Kind::Stay;
  if (it == _pairs.end()) {
    if (asleep) return;
    // A trigger pair starts at zero but ends beyond the slack. Separations of 0.003, -0.001, 0.003
    // and 0.006 over four steps give nothing, enter, stay and exit.
    if (trigger && minSeparation > 0.0f) return;
    // An unordered_map keeps its elements in place when it grows, so the pointers put into both
    // colliders' lists hold until the pair is erased.
    pair = &_pairs[key];
    pair->a = a;
    pair->b = b;
    // A pair that ends and begins again gets a new number, which tells its events from those of
    // the earlier touch.
    pair->generation = ++_generation;
    pair->trigger = trigger;
    a->pairs.push_back(pair);
    b->pairs.push_back(pair);
    kind = Kind::Enter;
  } else {
    pair = &it->second;
    if (trigger && minSeparation > TriggerSlack) return;  // unconfirmed: it exits below
    if (pair->seenStep == _stepId) {
      // A second manifold of the same pair this step: add its points to the event.
      if (pair->eventIndex < 0 || trigger) return;
      Event& e = _events[static_cast<size_t>(pair->eventIndex)];
      // An event's points must be one unbroken range. If it owns contacts 0 and 1 and another pair
      // has since added contact 2, both are copied to 3 and 4, `firstContact` becomes 3, and the
      // new points follow from 5.
      if (e.firstContact + e.contactCount != static_cast<int>(_contacts.size())) {
        const int from = e.firstContact;
        e.firstContact = static_cast<int>(_contacts.size());
        for (int k = 0; k < e.contactCount; ++k) {
          const RawContact moved = _contacts[static_cast<size_t>(from + k)];
          _contacts.push_back(moved);
        }
      }
      AddPoints(e, m, swapped, pointCount, pointIndices);
      return;
    }
    if (asleep) {
      // Marked as seen, so the sleeping pair is not taken for a parted one.
      pair->seenStep = _stepId;
      pair->eventIndex = -1;
      return;  // no stays while the pair sleeps
    }
  }
  pair->seenStep = _stepId;
  // The index is that of the event pushed below.
  pair->eventIndex = static_cast<int>(_events.size());
  Event e{kind, trigger, a, b, pair->generation, BodyVelocity(*a), BodyVelocity(*b), Vec3(0.0f),
          static_cast<int>(_contacts.size()), 0};
  if (!trigger) AddPoints(e, m, swapped, pointCount, pointIndices);
  _events.push_back(e);
}

// Appends to the end of _contacts, so the event's range must be the last one there. Each contact
// point is the midpoint between the two surfaces. When swapped, an upward impulse of 5 on the
// manifold's first body is stored as -5, the push on `a`.
void ContactTracker::AddPoints(Event& e, const void* manifold, bool swapped, int pointCount, const int* pointIndices) {
  const auto* m = static_cast<const btPersistentManifold*>(manifold);
  const float sign = swapped ? -1.0f : 1.0f;  // `a` is the manifold's second body when swapped
  for (int k = 0; k < pointCount; ++k) {
    const btManifoldPoint& pt = m->getContactPoint(pointIndices[k]);
    e.impulseOnA += PointImpulse(pt) * sign;
    _contacts.push_back(RawContact{ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5)),
                                   ToVec3(pt.m_normalWorldOnB) * sign, static_cast<float>(pt.getDistance())});
  }
  e.contactCount += pointCount;
}

// An enter or stay is dropped once its pair has parted or been erased. An exit just needs the same
// touch to be in the table still.
bool ContactTracker::Alive(const Event& e) const {
  auto it = _pairs.find(Key{e.a, e.b});
  return it != _pairs.end() && it->second.generation == e.generation && (e.kind == Kind::Exit || !it->second.exiting);
}

void ContactTracker::Erase(PairState& p) {
  EraseValue(p.a->pairs, &p);
  EraseValue(p.b->pairs, &p);
  // Destroys `p`, so the lists are cleaned first and callers must not use the reference
  // afterwards.
  _pairs.erase(Key{p.a, p.b});
}

// Three passes over one array give the order enter, stay, exit and keep the collected order within
// each kind.
void ContactTracker::Dispatch() {
  if (_events.empty()) return;
  for (Kind kind : {Kind::Enter, Kind::Stay, Kind::Exit})
    for (size_t i = 0; i < _events.size(); ++i)
      if (_events[i].kind == kind) Send(_events[i]);
  _events.clear();
}

void ContactTracker::Send(const Event& e) {
  if (!Alive(e)) return;
  // The pair is erased before anyone is told. A receiver that disables a collider then finds no
  // pair left, and no second exit is sent.
  if (e.kind == Kind::Exit) {
    Erase(_pairs.find(Key{e.a, e.b})->second);
  }
  SendSide(e, true);
  if (e.kind != Kind::Exit && !Alive(e)) return;  // the first side's behaviours ended the pair
  SendSide(e, false);
}

// Each nesting depth has its own Collision, so a nested notification does not overwrite the one
// its caller is reading. The unique_ptr keeps the object in place when the vector grows.
Collision& ContactTracker::Scratch() {
  while (_scratch.size() <= static_cast<size_t>(_depth)) _scratch.emplace_back(std::make_unique<Collision>());
  return *_scratch[static_cast<size_t>(_depth)];
}

void ContactTracker::SendSide(const Event& e, bool sideA) {
  const ColliderState& self = sideA ? *e.a : *e.b;
  const ColliderState& other = sideA ? *e.b : *e.a;
  Collider& otherCollider = *other.component;
  Collision& c = Scratch();
  // Raised before any behaviour is called; both ways out of this method lower it again.
  ++_depth;
  if (e.trigger) {
    const std::uint8_t event = e.kind == Kind::Enter  ? ContactEvent::TriggerEnter
                               : e.kind == Kind::Stay ? ContactEvent::TriggerStay
                                                      : ContactEvent::TriggerExit;
    ForReceivers(self, event, [&](Behaviour& b) {
      if (e.kind == Kind::Enter)
        b.OnTriggerEnter(otherCollider);
      else if (e.kind == Kind::Stay)
        b.OnTriggerStay(otherCollider);
      else
        b.OnTriggerExit(otherCollider);
    });
  } else {
    const std::uint8_t event = e.kind == Kind::Enter  ? ContactEvent::CollisionEnter
                               : e.kind == Kind::Stay ? ContactEvent::CollisionStay
                                                      : ContactEvent::CollisionExit;
    if (!Hears(self, event)) {
      --_depth;
      return;
    }
    const float sign = sideA ? 1.0f : -1.0f;
    // The other side's velocity minus this side's. For a body falling at -3 onto still ground this
    // is +3 for the body and -3 for the ground.
    c.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    c.impulse = e.impulseOnA * sign;
    c.contacts.clear();
    // Exits have a count of zero, so they read nothing from _contacts.
    for (int k = 0; k < e.contactCount; ++k) {
      const RawContact& raw = _contacts[static_cast<size_t>(e.firstContact + k)];
      // The stored normal points towards `a`; with the sign it points towards whichever side is
      // being told.
      c.contacts.push_back(ContactPoint{raw.point, raw.normalOnA * sign, raw.separation, self.component, &otherCollider});
    }
    c.collider = &otherCollider;
    c.gameObject = &otherCollider.gameObject();
    c.rigidbody = other.owner ? other.owner->component : nullptr;
    // A collider with a body reports the body's transform, otherwise its own.
    c.transform = c.rigidbody ? &c.rigidbody->transform() : &otherCollider.transform();
    ForReceivers(self, event, [&](Behaviour& b) {
      if (e.kind == Kind::Enter)
        b.OnCollisionEnter(c);
      else if (e.kind == Kind::Stay)
        b.OnCollisionStay(c);
      else
        b.OnCollisionExit(c);
    });
  }
  --_depth;
}

// Builds the exits, erases all the pairs, and then notifies. Receivers may change colliders or
// come back here, so no pair is held by then. Events still queued for these pairs fail the Alive
// check and are not sent.
void ContactTracker::EndPairs(ColliderState& s) {
  if (s.pairs.empty()) return;
  std::vector<Event> exits;
  exits.reserve(s.pairs.size());
  for (PairState* p : s.pairs)
    exits.push_back(Event{Kind::Exit, p->trigger, p->a, p->b, p->generation, BodyVelocity(*p->a),
                          BodyVelocity(*p->b), Vec3(0.0f), 0, 0});
  // A copy, because Erase removes entries from `s.pairs`.
  const auto pairs = s.pairs;
  for (PairState* p : pairs) Erase(*p);
  for (const Event& e : exits) {
    SendSide(e, true);
    SendSide(e, false);
  }
}

void ContactTracker::Forget(ColliderState& s) {
  const auto pairs = s.pairs;
  for (PairState* p : pairs) Erase(*p);
}

}  // namespace engine::detail
