#include "engine/physics/bullet/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/RunStats.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/JointDriver.h"
#include "engine/physics/bullet/ShapeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

// A body sleeps once it stays slower than this for SleepSeconds (its whole pile must).
constexpr float SleepLinear = 0.15f;   // m/s
constexpr float SleepAngular = 0.2f;   // rad/s
constexpr float SleepSeconds = 0.5f;

void OnTransformMoved(Transform& t) { PhysicsWorld::Get().TransformMoved(t); }

// Touching colliders use the mean of their friction and bounciness, as game code expects.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f))); }
bool Near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f; }

template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

struct AabbCollector final : btBroadphaseAabbCallback {
  std::vector<btCollisionObject*> objects;
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

/// The layer matrix, trigger rules and ignored pairs, asked when the broadphase finds a pair.
struct LayerFilter final : btOverlapFilterCallback {
  explicit LayerFilter(PhysicsWorld& w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const ObjectInfo* a = PhysicsWorld::InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo* b = PhysicsWorld::InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    return world.ShouldCollide(*a, *b);
  }
  PhysicsWorld& world;
};

size_t PhysicsWorld::PairHash::operator()(const std::pair<const void*, const void*>& p) const noexcept {
  const auto a = reinterpret_cast<std::uintptr_t>(p.first);
  const auto b = reinterpret_cast<std::uintptr_t>(p.second);
  return static_cast<size_t>(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2)));
}

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld* world = new PhysicsWorld();  // never freed, see the class comment
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  _config = new btDefaultCollisionConfiguration();
  _dispatcher = new btCollisionDispatcher(_config);
  _broadphase = new btDbvtBroadphase();
  _solver = new btSequentialImpulseConstraintSolver();
  _world = new btDiscreteDynamicsWorld(_dispatcher, _broadphase, _solver, _config);
  _filter = new LayerFilter(*this);
  _world->getPairCache()->setOverlapFilterCallback(_filter);
  // Statics are moved by us, with their bounds updated then; only moving bodies need it each step.
  _world->setForceUpdateAllAabbs(false);
  _emptyShape = new btEmptyShape();
  _contacts = std::make_unique<ContactTracker>(*this);
  _joints = std::make_unique<JointDriver>(*this);
  gDeactivationTime = SleepSeconds;
  gCalculateCombinedFrictionCallback = &MeanFriction;
  gCalculateCombinedRestitutionCallback = &MeanRestitution;
  ResetSettings();
  Transform::SetChangeSink(&OnTransformMoved);
}

void PhysicsWorld::ResetSettings() {
  SetGravity(Vec3(0.0f, -9.81f, 0.0f));
  queriesHitTriggers = true;
  autoSyncTransforms = true;
  bool changed = std::any_of(_layerMasks.begin(), _layerMasks.end(), [](std::uint32_t m) { return m != ~0u; });
  _layerMasks.fill(~0u);
  for (const auto& [a, b] : _ignored) {
    --static_cast<ColliderState*>(const_cast<void*>(a))->ignoreCount;
    --static_cast<ColliderState*>(const_cast<void*>(b))->ignoreCount;
    changed = true;
  }
  _ignored.clear();
  layerNames.fill(std::string());
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
  layerNames[12] = "Ground";
  if (changed) RefreshAllObjects();
}

void PhysicsWorld::EnsureRegistered() {
  if (_registered) return;
  _registered = true;
  FrameLoop::AddModule(this, 100);
  _observed = &SceneManager::Active();
  _observed->AddObserver(this);
}

// ---------------------------------------------------------------------------------------
// Links between transforms and components.

TransformLink& PhysicsWorld::LinkOf(Transform& t) {
  if (auto* link = static_cast<TransformLink*>(t.PhysicsLink())) return *link;
  auto* link = new TransformLink();
  link->transform = &t;
  t.SetPhysicsLink(link);
  return *link;
}

void PhysicsWorld::ReleaseLink(TransformLink& link, bool alive) {
  if (link.body || !link.colliders.empty()) return;
  if (alive && link.transform) link.transform->SetPhysicsLink(nullptr);
  link.transform = nullptr;
  if (!link.queued) delete &link;  // otherwise freed when the queue drains
}

void PhysicsWorld::Unlink(ColliderState& s) {
  if (!s.link) return;
  EraseValue(s.link->colliders, &s);
  ReleaseLink(*s.link);
  s.link = nullptr;
}

void PhysicsWorld::TransformMoved(Transform& t) {
  if (writingBack) return;
  auto* link = static_cast<TransformLink*>(t.PhysicsLink());
  if (!link || link->queued) return;
  link->queued = true;
  _movedLinks.push_back(link);
}

BodyState* PhysicsWorld::FindOwner(const Transform& t) {
  for (const Transform* p = &t; p; p = p->Parent())
    if (auto* link = static_cast<TransformLink*>(p->PhysicsLink()); link && link->body) return link->body;
  return nullptr;
}

bool PhysicsWorld::HasBehaviour(const GameObject& o) {
  for (const auto& c : o.Components())
    if (dynamic_cast<const Behaviour*>(c.get())) return true;
  return false;
}

ObjectInfo* PhysicsWorld::InfoOf(const btCollisionObject* object) {
  return object ? static_cast<ObjectInfo*>(object->getUserPointer()) : nullptr;
}

ColliderState* PhysicsWorld::Resolve(const ObjectInfo& info, int childIndex) {
  if (info.kind != ObjectInfo::Kind::Body) return info.collider;
  const auto& children = info.body->children;
  if (children.empty()) return nullptr;
  if (info.body->compound && childIndex >= 0 && childIndex < static_cast<int>(children.size()))
    return children[static_cast<size_t>(childIndex)];
  return children[0];
}

// ---------------------------------------------------------------------------------------
// Filtering.

bool PhysicsWorld::ShouldCollide(const ObjectInfo& a, const ObjectInfo& b) const {
  if (a.body && a.body == b.body) return false;  // a body and its own triggers
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (a.kind == ObjectInfo::Kind::Trigger || b.kind == ObjectInfo::Kind::Trigger) {
    if (!a.body && !b.body) return false;  // a trigger needs a body on one side
  } else {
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

bool PhysicsWorld::Ignored(const ColliderState& a, const ColliderState& b) const {
  if (a.ignoreCount == 0 || b.ignoreCount == 0) return false;
  const void* x = std::min<const void*>(&a, &b);
  const void* y = std::max<const void*>(&a, &b);
  return _ignored.count({x, y}) > 0;
}

void PhysicsWorld::SetIgnored(ColliderState& a, ColliderState& b, bool ignore) {
  if (&a == &b) return;
  const void* x = std::min<const void*>(&a, &b);
  const void* y = std::max<const void*>(&a, &b);
  if (ignore) {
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
    if (s->owner && s->owner->inWorld)
      RefreshObject(s->owner->rb);
    else if (s->object && s->inWorld)
      RefreshObject(s->object);
  }
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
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

void PhysicsWorld::RefreshObject(btCollisionObject* object) {
  if (!object || !object->getBroadphaseHandle()) return;
  _world->refreshBroadphaseProxy(object);
  // What rested on the old pairs must notice they are gone.
  const ObjectInfo* info = InfoOf(object);
  if (info && info->kind == ObjectInfo::Kind::Body) {
    object->activate(true);
  } else {
    btVector3 mn, mx;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), mn, mx);
    WakeBodiesIn(ToVec3(mn), ToVec3(mx));
  }
}

void PhysicsWorld::RefreshAllObjects() {
  auto& objects = _world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->getBroadphaseHandle()) _world->refreshBroadphaseProxy(objects[i]);
  for (BodyState* b : _bodies) b->rb->activate(true);
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  _gravity = g;
  _world->setGravity(ToBt(g));
  // Bullet skips sleeping bodies; they would wake with the old gravity.
  for (BodyState* b : _bodies)
    if (b->component->UseGravity() && !b->component->IsKinematic()) b->rb->setGravity(ToBt(g));
}

// ---------------------------------------------------------------------------------------
// Bodies.

void PhysicsWorld::BodyEnabled(Rigidbody& r) {
  EnsureRegistered();
  BodyState*& state = r._state.Get();
  if (!state) {
    state = new BodyState();
    state->component = &r;
    state->info.kind = ObjectInfo::Kind::Body;
    state->info.body = state;
  }
  BodyState& b = *state;
  if (b.present) return;
  b.present = true;
  b.link = &LinkOf(r.transform());
  b.link->body = &b;
  ClaimColliders(b, r.transform());
  MarkBodyDirty(b);
}

void PhysicsWorld::ClaimColliders(BodyState& b, Transform& t) {
  if (auto* link = static_cast<TransformLink*>(t.PhysicsLink())) {
    const auto colliders = link->colliders;
    for (ColliderState* s : colliders)
      if (s->present && !s->pending && s->owner != &b && FindOwner(t) == &b) {
        Detach(*s);
        MarkPending(*s);
      }
  }
  for (Transform* child : t.Children()) ClaimColliders(b, *child);
}

void PhysicsWorld::BodyDisabled(Rigidbody& r) {
  BodyState* b = r._state.Get();
  if (!b || !b->present) return;
  b->present = false;
  if (b->link) {
    b->link->body = nullptr;
    ReleaseLink(*b->link);
    b->link = nullptr;
  }
  TakeOut(*b);
  // Its colliders find another place: a body further up, or the static world.
  for (auto* list : {&b->solids, &b->triggers})
    for (ColliderState* s : *list) {
      s->owner = nullptr;
      RemoveStandalone(*s);
      if (s->present) MarkPending(*s);
    }
  b->solids.clear();
  b->children.clear();
  b->triggers.clear();
}

void PhysicsWorld::BodyForget(Rigidbody& r, bool alive) {
  BodyState* b = r._state.Get();
  if (!b) return;
  if (b->present && alive) {
    BodyDisabled(r);
  } else if (b->present) {
    // Torn down with its scene: leave Bullet, touch nothing of the object.
    b->present = false;
    if (b->link) {
      b->link->body = nullptr;
      ReleaseLink(*b->link, false);
      b->link = nullptr;
    }
    TakeOut(*b);
    for (auto* list : {&b->solids, &b->triggers})
      for (ColliderState* s : *list) {
        s->owner = nullptr;
        RemoveStandalone(*s);
      }
    b->solids.clear();
    b->children.clear();
    b->triggers.clear();
  }
  _joints->BodyForgotten(*b);
  if (b->dirty) EraseValue(_dirtyBodies, b);
  delete b->rb;
  delete b->compound;
  delete b;
  r._state.Get() = nullptr;
}

void PhysicsWorld::BodyRebuild(Rigidbody& r) {
  if (BodyState* b = r._state.Get(); b && b->present) MarkBodyDirty(*b);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& r) {
  if (BodyState* b = r._state.Get(); b && b->rb && b->built) ApplyBodySettings(*b);
}

BodyState* PhysicsWorld::LiveBody(const Rigidbody& r) {
  BodyState* b = r._state.Get();
  if (!b || !b->present) return nullptr;
  if (b->dirty || !b->inWorld) Sync();
  return b->inWorld ? b : nullptr;
}

void PhysicsWorld::MarkBodyDirty(BodyState& b) {
  if (b.dirty) return;
  b.dirty = true;
  _dirtyBodies.push_back(&b);
}

void PhysicsWorld::TakeOut(BodyState& b) {
  if (!b.inWorld) return;
  _joints->BodyLeaving(b);
  _world->removeRigidBody(b.rb);
  b.inWorld = false;
  BodyState* last = _bodies.back();
  _bodies[static_cast<size_t>(b.index)] = last;
  last->index = b.index;
  _bodies.pop_back();
  b.index = -1;
}

void PhysicsWorld::PutIn(BodyState& b) {
  if (b.inWorld) return;
  _world->addRigidBody(b.rb);
  b.inWorld = true;
  b.index = static_cast<int>(_bodies.size());
  _bodies.push_back(&b);
}

void PhysicsWorld::ShapePose(const ColliderState& s, Vec3& position, Quat& rotation) const {
  const Transform& t = s.component->transform();
  position = s.shapeCentre == Vec3(0.0f) ? t.Position() : t.TransformPoint(s.shapeCentre);
  rotation = t.Rotation();
}

void PhysicsWorld::MemberPose(const BodyState& b, const ColliderState& s, Vec3& position, Quat& rotation) const {
  Vec3 p;
  Quat q;
  ShapePose(s, p, q);
  const Transform& bt = b.component->transform();
  const Quat inv = glm::conjugate(bt.Rotation());
  position = inv * (p - bt.Position());
  rotation = glm::normalize(inv * q);
}

void PhysicsWorld::BodyPose(const BodyState& b, Vec3& position, Quat& rotation) const {
  const btTransform& w = b.rb->getWorldTransform();
  position = ToVec3(w.getOrigin());
  rotation = ToQuat(w.getRotation());
  if (!b.comIdentity) {
    rotation = glm::normalize(rotation * glm::conjugate(b.comRot));
    position -= rotation * b.comPos;
  }
}

void PhysicsWorld::TeleportBody(BodyState& b, const Vec3& position, const Quat& rotation) {
  const btTransform w = ToBt(position, rotation) * ToBt(b.comPos, b.comRot);
  b.rb->setWorldTransform(w);
  b.rb->setInterpolationWorldTransform(w);
  b.rb->activate(true);
  if (b.inWorld) _world->updateSingleAabb(b.rb);
  const bool wasWriting = writingBack;
  writingBack = true;  // the children follow; nothing for the sink to report
  b.component->transform().SetWorldPoseSilently(position, rotation);
  writingBack = wasWriting;
  for (ColliderState* t : b.triggers) UpdateTrigger(*t);
}

namespace {
bool NeedsBuild(const ColliderState& s, bool forBody) {
  if (s.shapeDirty || !s.shape) return true;
  if (s.builtScale != s.component->transform().LossyScale()) return true;
  if (auto* mc = dynamic_cast<const MeshCollider*>(s.component)) {
    if (mc->SharedMesh().get() != s.builtMesh) return true;
    if (!mc->Convex()) return forBody == ShapeBuilder::IsTriangleMesh(s);
  }
  return false;
}
}  // namespace

void PhysicsWorld::BuildBody(BodyState& b) {
  b.dirty = false;
  if (!b.present) return;
  Rigidbody& r = *b.component;
  TakeOut(b);
  b.children.clear();
  for (ColliderState* s : b.solids) {
    if (NeedsBuild(*s, true)) ShapeBuilder::Build(*s, true);
    if (!s->shape) continue;
    MemberPose(b, *s, s->localPos, s->localRot);
    b.children.push_back(s);
  }
  const bool kinematic = r.IsKinematic();
  const float mass = std::max(r.Mass(), 1e-7f);

  // Mass properties: volumes weight the children; Bullet simulates the centre-of-mass frame.
  btVector3 inertia(1, 1, 1);
  bool direct = false;
  if (b.children.empty()) {
    b.comPos = r._customCenterOfMass ? r._centerOfMass : Vec3(0.0f);
    b.comRot = QuatIdentity;
    inertia = btVector3(1, 1, 1) * (mass / 6.0f);
  } else if (b.children.size() == 1) {
    ColliderState& s = *b.children[0];
    direct = !r._customCenterOfMass || Near(r._centerOfMass, s.localPos);
    b.comPos = direct ? s.localPos : r._centerOfMass;
    b.comRot = s.localRot;
    s.shape->calculateLocalInertia(mass, inertia);
  } else {
    double volume = 0.0;
    for (ColliderState* s : b.children) volume += s->volume;
    Vec3 com(0.0f);
    for (ColliderState* s : b.children) com += s->localPos * static_cast<float>(s->volume / volume);
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (ColliderState* s : b.children) {
      const float m = mass * static_cast<float>(s->volume / volume);
      btVector3 local;
      s->shape->calculateLocalInertia(m, local);
      const btMatrix3x3 rot(ToBt(s->localRot));
      btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
      tensor = tensor + rot * diag * rot.transpose();
      const btVector3 d = ToBt(s->localPos - com);
      const btScalar d2 = d.length2();
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) tensor[i][k] += m * ((i == k ? d2 : 0) - d[i] * d[k]);
    }
    btMatrix3x3 principal;
    principal.setIdentity();
    tensor.diagonalize(principal, btScalar(1e-5), 20);
    inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
    btQuaternion q;
    principal.getRotation(q);
    b.comPos = r._customCenterOfMass ? r._centerOfMass : com;
    b.comRot = glm::normalize(ToQuat(q));
  }
  inertia.setMax(btVector3(1, 1, 1) * (mass * 1e-6f));
  b.comIdentity = b.comPos == Vec3(0.0f) && Near(b.comRot, QuatIdentity);
  b.inertia = ToVec3(inertia);

  btCollisionShape* shape = _emptyShape;
  btCompoundShape* old = b.compound;
  b.compound = nullptr;
  if (direct) {
    shape = b.children[0]->shape;
  } else if (!b.children.empty()) {
    b.compound = new btCompoundShape(true, static_cast<int>(b.children.size()));
    const btTransform toCom = ToBt(b.comPos, b.comRot).inverse();
    for (ColliderState* s : b.children) b.compound->addChildShape(toCom * ToBt(s->localPos, s->localRot), s->shape);
    shape = b.compound;
  }

  const btScalar bulletMass = kinematic ? 0 : mass;
  const btVector3 bulletInertia = kinematic ? btVector3(0, 0, 0) : inertia;
  if (!b.rb) {
    btRigidBody::btRigidBodyConstructionInfo info(bulletMass, nullptr, shape, bulletInertia);
    b.rb = new btRigidBody(info);
    b.rb->setUserPointer(&b.info);
    b.rb->setLinearVelocity(ToBt(r._velocity));
    b.rb->setAngularVelocity(ToBt(r._angularVelocity));
  } else {
    b.rb->setCollisionShape(shape);
    b.rb->setMassProps(bulletMass, bulletInertia);
  }
  delete old;
  int flags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  // Bullet marks a body of mass 0 static, and a static body is left out of the sleep
  // bookkeeping: a kinematic one would then stay awake for ever and keep waking every
  // body resting against it, so a pile touching it could never sleep.
  if (kinematic) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  b.rb->setCollisionFlags(flags);
  b.rb->updateInertiaTensor();
  b.rb->setDamping(0, 0);  // drag is ours, by the rule in Rigidbody.h
  b.rb->setSleepingThresholds(SleepLinear, SleepAngular);
  const Transform& t = r.transform();
  const btTransform w = ToBt(t.Position(), t.Rotation()) * ToBt(b.comPos, b.comRot);
  b.rb->setWorldTransform(w);
  b.rb->setInterpolationWorldTransform(w);
  b.built = true;
  ApplyBodySettings(b);
  b.info.layer = r.gameObject().Layer();
  b.info.listens = HasBehaviour(r.gameObject());
  for (ColliderState* s : b.solids)
    if (!b.info.listens && &s->component->gameObject() != &r.gameObject() && HasBehaviour(s->component->gameObject()))
      b.info.listens = true;
  PutIn(b);
  b.rb->activate(true);
  for (ColliderState* s : b.triggers) UpdateTrigger(*s);
}

void PhysicsWorld::ApplyBodySettings(BodyState& b) {
  Rigidbody& r = *b.component;
  btRigidBody& rb = *b.rb;
  const bool kinematic = r.IsKinematic();
  rb.setSleepingThresholds(r._sleepLinear >= 0.0f ? r._sleepLinear : SleepLinear,
                           r._sleepAngular >= 0.0f ? r._sleepAngular : SleepAngular);
  if (r.UseGravity() && !kinematic) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(_gravity));
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  const RigidbodyConstraints c = r.Constraints();
  using RC = RigidbodyConstraints;
  const btVector3 linear(HasAny(c, RC::FreezePositionX) ? 0 : 1, HasAny(c, RC::FreezePositionY) ? 0 : 1,
                         HasAny(c, RC::FreezePositionZ) ? 0 : 1);
  const btVector3 angular(HasAny(c, RC::FreezeRotationX) ? 0 : 1, HasAny(c, RC::FreezeRotationY) ? 0 : 1,
                          HasAny(c, RC::FreezeRotationZ) ? 0 : 1);
  rb.setLinearFactor(linear);
  rb.setAngularFactor(angular);
  rb.setLinearVelocity(rb.getLinearVelocity() * linear);
  rb.setAngularVelocity(rb.getAngularVelocity() * angular);
  if (r.CollisionDetection() == CollisionDetectionMode::Continuous) {
    btVector3 mn, mx;
    rb.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 size = mx - mn;
    const btScalar smallest = std::max(btScalar(0.01), std::min({size.x(), size.y(), size.z()}));
    rb.setCcdMotionThreshold(smallest * btScalar(0.5));
    rb.setCcdSweptSphereRadius(smallest * btScalar(0.4));
  } else {
    rb.setCcdMotionThreshold(0);
    rb.setCcdSweptSphereRadius(0);
  }
  if (!b.children.empty()) {
    rb.setFriction(b.children[0]->component->Friction());
    rb.setRestitution(b.children[0]->component->Bounciness());
  }
}

// ---------------------------------------------------------------------------------------
// Colliders.

void PhysicsWorld::ColliderEnabled(Collider& c) {
  EnsureRegistered();
  ColliderState*& state = c._state.Get();
  if (!state) {
    state = new ColliderState();
    state->component = &c;
    state->info.collider = state;
  }
  ColliderState& s = *state;
  if (s.present) return;
  s.present = true;
  s.link = &LinkOf(c.transform());
  s.link->colliders.push_back(&s);
  MarkPending(s);
}

void PhysicsWorld::ColliderDisabled(Collider& c) {
  ColliderState* s = c._state.Get();
  if (!s || !s->present) return;
  s->present = false;
  Unlink(*s);
  Detach(*s);
  _contacts->EndPairs(*s);
}

void PhysicsWorld::ColliderForget(Collider& c, bool alive) {
  ColliderState* s = c._state.Get();
  if (!s) return;
  if (s->present && alive) {
    ColliderDisabled(c);
  } else if (s->present) {
    // Torn down with its scene: leave Bullet, touch nothing of the object.
    s->present = false;
    if (s->link) {
      EraseValue(s->link->colliders, s);
      ReleaseLink(*s->link, false);
      s->link = nullptr;
    }
    Detach(*s);
  }
  _contacts->Forget(*s);
  if (s->ignoreCount > 0)
    std::erase_if(_ignored, [&](const auto& p) { return p.first == s || p.second == s; });
  if (s->pending) EraseValue(_pendingColliders, s);
  if (s->dirtyStatic) EraseValue(_dirtyStatics, s);
  RemoveStandalone(*s);
  delete s->object;
  ShapeBuilder::Release(*s);
  delete s;
  c._state.Get() = nullptr;
}

void PhysicsWorld::MarkPending(ColliderState& s) {
  if (s.pending) return;
  s.pending = true;
  _pendingColliders.push_back(&s);
}

void PhysicsWorld::MarkStaticDirty(ColliderState& s) {
  if (s.dirtyStatic) return;
  s.dirtyStatic = true;
  _dirtyStatics.push_back(&s);
}

void PhysicsWorld::Detach(ColliderState& s) {
  if (BodyState* b = s.owner) {
    auto it = std::find(b->solids.begin(), b->solids.end(), &s);
    if (it != b->solids.end()) {
      b->solids.erase(it);
      EraseValue(b->children, &s);
      // The body's shape still points at this collider's: keep Bullet off it until rebuilt.
      TakeOut(*b);
      MarkBodyDirty(*b);
    } else {
      EraseValue(b->triggers, &s);
    }
    s.owner = nullptr;
  }
  RemoveStandalone(s);
}

void PhysicsWorld::RemoveStandalone(ColliderState& s) {
  if (s.inWorld) {
    _world->removeCollisionObject(s.object);
    s.inWorld = false;
  }
  if (ShapeBuilder::IsTriangleMesh(s)) EraseValue(_triangleMeshes, &s);
}

void PhysicsWorld::AddStandalone(ColliderState& s, ObjectInfo::Kind kind) {
  if (!s.object) s.object = new btCollisionObject();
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
  s.info.listens = ComputeListening(s);
  Vec3 p;
  Quat q;
  ShapePose(s, p, q);
  o.setWorldTransform(ToBt(p, q));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  // Statics never wake; a body's trigger is awake while its body is.
  o.forceActivationState(s.owner && s.owner->rb && s.owner->rb->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
  _world->addCollisionObject(&o);
  s.inWorld = true;
  if (ShapeBuilder::IsTriangleMesh(s)) _triangleMeshes.push_back(&s);
  if (!s.owner) {
    // A new static thing wakes what it lands on or around (a zone switched on over a resting body).
    btVector3 mn, mx;
    s.shape->getAabb(o.getWorldTransform(), mn, mx);
    WakeBodiesIn(ToVec3(mn), ToVec3(mx));
  }
}

bool PhysicsWorld::ComputeListening(const ColliderState& s) const {
  if (HasBehaviour(s.component->gameObject())) return true;
  return s.owner && HasBehaviour(s.owner->component->gameObject());
}

void PhysicsWorld::Place(ColliderState& s) {
  s.pending = false;
  if (!s.present || s.inWorld || s.owner) return;
  Collider& c = *s.component;
  s.info.layer = c.gameObject().Layer();
  BodyState* owner = FindOwner(c.transform());
  if (owner && !c.IsTrigger()) {
    s.owner = owner;
    owner->solids.push_back(&s);
    MarkBodyDirty(*owner);
    return;
  }
  if (NeedsBuild(s, owner != nullptr)) ShapeBuilder::Build(s, owner != nullptr);
  if (owner) {
    s.owner = owner;
    owner->triggers.push_back(&s);
  }
  if (!s.shape) return;
  AddStandalone(s, c.IsTrigger() ? ObjectInfo::Kind::Trigger : ObjectInfo::Kind::Static);
}

void PhysicsWorld::UpdateTrigger(ColliderState& s) {
  if (!s.inWorld || !s.object) return;
  Vec3 p;
  Quat q;
  ShapePose(s, p, q);
  s.object->setWorldTransform(ToBt(p, q));
  _world->updateSingleAabb(s.object);
}

void PhysicsWorld::RebuildStatic(ColliderState& s) {
  s.dirtyStatic = false;
  if (!s.present || s.owner || s.pending) return;
  btVector3 mn0(0, 0, 0), mx0(0, 0, 0);
  const bool was = s.inWorld;
  if (was) s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn0, mx0);
  RemoveStandalone(s);
  ShapeBuilder::Build(s, false);
  if (!s.shape) return;
  AddStandalone(s, s.component->IsTrigger() ? ObjectInfo::Kind::Trigger : ObjectInfo::Kind::Static);
  btVector3 mn, mx;
  s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn, mx);
  if (was) {
    mn.setMin(mn0);
    mx.setMax(mx0);
  }
  WakeBodiesIn(ToVec3(mn), ToVec3(mx));
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
  ColliderState* s = c._state.Get();
  if (!s) return;
  s->shapeDirty = true;
  if (!s->present || s->pending) return;
  if (s->owner) {
    if (c.IsTrigger()) {
      Detach(*s);
      MarkPending(*s);
    } else {
      MarkBodyDirty(*s->owner);
    }
  } else {
    MarkStaticDirty(*s);
  }
}

void PhysicsWorld::ColliderKindChanged(Collider& c) {
  ColliderState* s = c._state.Get();
  if (!s || !s->present) return;
  _contacts->EndPairs(*s);
  if (s->pending) return;
  Detach(*s);
  MarkPending(*s);
}

void PhysicsWorld::ColliderMaterialChanged(Collider& c) {
  ColliderState* s = c._state.Get();
  if (!s || !s->present) return;
  if (s->object) {
    s->object->setFriction(c.Friction());
    s->object->setRestitution(c.Bounciness());
  }
  if (s->owner && s->owner->built && !s->owner->children.empty() && s->owner->children[0] == s) {
    s->owner->rb->setFriction(c.Friction());
    s->owner->rb->setRestitution(c.Bounciness());
  }
}

void PhysicsWorld::SetIgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (a._state.Get() && b._state.Get()) SetIgnored(*a._state.Get(), *b._state.Get(), ignore);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return a._state.Get() && b._state.Get() && Ignored(*a._state.Get(), *b._state.Get());
}

Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) {
  const ColliderState* s = c._state.Get();
  if (!s || !s->present) return nullptr;
  const BodyState* b = s->pending ? FindOwner(c.transform()) : s->owner;
  return b ? b->component : nullptr;
}

bool PhysicsWorld::ClosestPointOnShape(const Collider& c, const Vec3& point, Vec3& closest) {
  ColliderState* s = c._state.Get();
  if (!s || !s->present) return false;
  if (s->pending || s->shapeDirty || (s->owner && s->owner->dirty)) Sync();
  if (!s->shape) return false;
  Vec3 p;
  Quat q;
  ShapePose(*s, p, q);
  if (ShapeBuilder::IsTriangleMesh(*s)) {
    closest = ShapeBuilder::ClosestOnTriangles(*s, p, q, point);
    return true;
  }
  if (!s->shape->isConvex()) return false;
  btSphereShape dot(0);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&dot, static_cast<const btConvexShape*>(s->shape), &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(point));
  input.m_transformB = ToBt(p, q);
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  if (!out.m_hasResult) return false;
  closest = out.m_distance <= 0 ? point : ToVec3(out.m_pointInWorld);
  return true;
}

void PhysicsWorld::WakeBodiesIn(const Vec3& min, const Vec3& max, const btCollisionObject* reshaped) {
  AabbCollector found;
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  _broadphase->aabbTest(ToBt(min) - pad, ToBt(max) + pad, found);
  btOverlappingPairCache* pairs = _broadphase->getOverlappingPairCache();
  for (btCollisionObject* o : found.objects) {
    const ObjectInfo* info = InfoOf(o);
    if (!info || info->kind != ObjectInfo::Kind::Body) continue;
    o->activate(true);
    // Contact points remember the old surface; drop them so the next step finds the new one.
    if (reshaped && reshaped->getBroadphaseHandle() && o->getBroadphaseHandle())
      if (btBroadphasePair* pair =
              pairs->findPair(const_cast<btBroadphaseProxy*>(reshaped->getBroadphaseHandle()), o->getBroadphaseHandle()))
        pairs->cleanOverlappingPair(*pair, _dispatcher);
  }
}

// ---------------------------------------------------------------------------------------
// Sync.

void PhysicsWorld::SyncForQuery() {
  if (autoSyncTransforms) Sync();
}

void PhysicsWorld::Sync() {
  if (_syncing) return;
  _syncing = true;
  for (size_t i = 0; i < _movedLinks.size(); ++i) {
    TransformLink* link = _movedLinks[i];
    link->queued = false;
    if (!link->transform) {
      delete link;
      continue;
    }
    LinkMoved(*link);
  }
  _movedLinks.clear();
  for (size_t i = 0; i < _pendingColliders.size(); ++i) Place(*_pendingColliders[i]);
  _pendingColliders.clear();
  for (size_t i = 0; i < _dirtyStatics.size(); ++i) RebuildStatic(*_dirtyStatics[i]);
  _dirtyStatics.clear();
  for (size_t i = 0; i < _dirtyBodies.size(); ++i) BuildBody(*_dirtyBodies[i]);
  _dirtyBodies.clear();
  _joints->MakePending();
  CheckTriangleMeshes();
  _syncing = false;
}

void PhysicsWorld::LinkMoved(TransformLink& link) {
  if (BodyState* b = link.body; b && b->inWorld && !b->dirty) {
    const Transform& t = *link.transform;
    Vec3 p;
    Quat q;
    BodyPose(*b, p, q);
    const Vec3 np = t.Position();
    const Quat nq = t.Rotation();
    if (!Near(p, np) || !Near(q, nq)) TeleportBody(*b, np, nq);
  }
  const auto colliders = link.colliders;  // a collider may move to another link's body
  for (ColliderState* s : colliders) ColliderMoved(*s);
}

void PhysicsWorld::ColliderMoved(ColliderState& s) {
  if (!s.present || s.pending) return;
  const Transform& t = s.component->transform();
  BodyState* owner = FindOwner(t);
  if (owner != s.owner) {  // reparented under another body, or out from under one
    Detach(s);
    MarkPending(s);
    return;
  }
  const bool rescaled = t.LossyScale() != s.builtScale;
  if (owner) {
    if (s.component->IsTrigger()) {
      if (rescaled) {
        s.shapeDirty = true;
        Detach(s);
        MarkPending(s);
      } else {
        UpdateTrigger(s);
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
    MemberPose(*owner, s, p, q);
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
  s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn0, mx0);
  Vec3 p;
  Quat q;
  ShapePose(s, p, q);
  s.object->setWorldTransform(ToBt(p, q));
  _world->updateSingleAabb(s.object);
  s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn, mx);
  mn.setMin(mn0);
  mx.setMax(mx0);
  WakeBodiesIn(ToVec3(mn), ToVec3(mx));
}

void PhysicsWorld::CheckTriangleMeshes() {
  std::vector<ColliderState*> rebuild;
  for (ColliderState* s : _triangleMeshes) {
    auto* mc = dynamic_cast<MeshCollider*>(s->component);
    if (!mc || !mc->SharedMesh() || mc->SharedMesh().get() != s->builtMesh) continue;
    if (mc->SharedMesh()->Version() == s->builtVersion) continue;
    Vec3 mn, mx;
    if (!ShapeBuilder::Refit(*s, mn, mx)) {
      rebuild.push_back(s);
      continue;
    }
    if (mn.x > mx.x) continue;  // the version moved but no vertex did
    _world->updateSingleAabb(s->object);
    Vec3 p;
    Quat q;
    ShapePose(*s, p, q);
    const Bounds changed = Bounds::FromMinMax(mn, mx).Transformed(TRS(p, q, Vec3(1.0f)));
    WakeBodiesIn(changed.Min(), changed.Max(), s->object);
  }
  for (ColliderState* s : rebuild) {
    s->shapeDirty = true;
    RebuildStatic(*s);
  }
}

// ---------------------------------------------------------------------------------------
// Scene notifications.

void PhysicsWorld::OnLayerChanged(GameObject& object) {
  auto* link = static_cast<TransformLink*>(object.transform().PhysicsLink());
  if (!link) return;
  const int layer = object.Layer();
  if (BodyState* b = link->body) {
    b->info.layer = layer;
    if (b->inWorld) RefreshObject(b->rb);
  }
  for (ColliderState* s : link->colliders) {
    s->info.layer = layer;
    if (s->inWorld) RefreshObject(s->object);
  }
}

void PhysicsWorld::OnComponentAdded(Component& component) {
  if (dynamic_cast<Behaviour*>(&component)) MarkListening(component.gameObject());
}

void PhysicsWorld::MarkListening(GameObject& o) {
  auto* link = static_cast<TransformLink*>(o.transform().PhysicsLink());
  if (!link) return;
  if (BodyState* b = link->body) {
    b->info.listens = true;
    for (ColliderState* t : b->triggers) t->info.listens = true;
  }
  for (ColliderState* s : link->colliders) {
    s->info.listens = true;
    if (s->owner && !s->component->IsTrigger()) s->owner->info.listens = true;
  }
}

void PhysicsWorld::OnSceneUnloaded() {
  // Nothing to clear: every component leaves the world in its own disable and destroy
  // steps, which the scene runs for the old scene's objects right after this.
}

// ---------------------------------------------------------------------------------------
// The step.

int PhysicsWorld::AwakeBodies() const {
  int n = 0;
  for (const BodyState* b : _bodies) n += b->rb->isActive() ? 1 : 0;
  return n;
}

void PhysicsWorld::FixedStep(float step) {
  const auto start = std::chrono::steady_clock::now();
  Sync();
  PreStep(step);
  const auto simulation = std::chrono::steady_clock::now();
  _world->stepSimulation(step, 0);
  _bulletMillis += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - simulation).count();
  PostStep(step);
  ++_stepId;
  _contacts->Collect(_stepId);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  _contacts->Dispatch();
  _joints->AfterStep(step);
  ReportStats(ms);
}

void PhysicsWorld::PreStep(float step) {
  for (BodyState* b : _bodies) {
    btRigidBody& rb = *b->rb;
    b->preVelocity = ToVec3(rb.getLinearVelocity());
    b->preAngularVelocity = ToVec3(rb.getAngularVelocity());
    if (b->component->IsKinematic()) {
      if (!b->hasTargetPos && !b->hasTargetRot) continue;
      Vec3 p;
      Quat q;
      BodyPose(*b, p, q);
      if (b->hasTargetPos) p = b->targetPos;
      if (b->hasTargetRot) q = b->targetRot;
      b->hasTargetPos = b->hasTargetRot = false;
      // Only the pose moves: Bullet derives the velocity that pushes others from the move.
      rb.setWorldTransform(ToBt(p, q) * ToBt(b->comPos, b->comRot));
      rb.activate(true);
      b->movedKinematic = true;
    } else if (b->pendingSpin != Vec3(0.0f)) {
      rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(b->pendingSpin) * rb.getAngularFactor());
      b->pendingSpin = Vec3(0.0f);
      rb.activate(true);
    }
  }
  _joints->BeforeStep(step);
}

void PhysicsWorld::PostStep(float step) {
  writingBack = true;
  for (BodyState* b : _bodies) {
    btRigidBody& rb = *b->rb;
    if (!rb.isActive()) {
      if (b->triggersAwake) {
        for (ColliderState* t : b->triggers)
          if (t->object) t->object->forceActivationState(ISLAND_SLEEPING);
        b->triggersAwake = false;
      }
      continue;
    }
    Rigidbody& r = *b->component;
    if (r.IsKinematic()) {
      if (!b->movedKinematic) continue;
      b->movedKinematic = false;
    } else {
      if (r._drag > 0) rb.setLinearVelocity(rb.getLinearVelocity() * btScalar(1.0f / (1.0f + r._drag * step)));
      btVector3 w = rb.getAngularVelocity();
      if (r._angularDrag > 0) w *= btScalar(1.0f / (1.0f + r._angularDrag * step));
      const btScalar spin = w.length();
      if (spin > r._maxAngularVelocity && spin > 0) w *= r._maxAngularVelocity / spin;
      rb.setAngularVelocity(w);
    }
    Vec3 p;
    Quat q;
    BodyPose(*b, p, q);
    r.transform().SetWorldPoseSilently(p, q);
    if (!b->triggers.empty()) {
      for (ColliderState* t : b->triggers) {
        if (!t->object) continue;
        if (!b->triggersAwake) t->object->forceActivationState(ACTIVE_TAG);
        UpdateTrigger(*t);
      }
      b->triggersAwake = true;
    }
  }
  writingBack = false;
}

void PhysicsWorld::ReportStats(double milliseconds) {
  ++_steps;
  _stepMillis += milliseconds;
  static const std::string bodies = "bodies";
  static const std::string steps = "physics_steps";
  static const std::string mean = "physics_step_ms_mean";
  static const std::string bullet = "physics_bullet_ms_mean";
  RunStats::Set(bodies, static_cast<double>(_bodies.size()));
  RunStats::Set(steps, static_cast<double>(_steps));
  RunStats::Set(mean, MeanStepMilliseconds());
  RunStats::Set(bullet, _bulletMillis / static_cast<double>(_steps));
}

}  // namespace engine::detail
