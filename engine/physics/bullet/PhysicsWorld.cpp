/*
 * Owns the one Bullet world, drives its fixed step and passes record-keeping to the registries,
 * the layer filter, the contact tracker and the joint driver. A step syncs moved transforms,
 * applies kinematic targets and owed spin, simulates once, writes poses back, and then collects
 * and dispatches contacts. Bullet objects lead back to engine records through an ObjectInfo in
 * their user pointer, which queries and wake-ups both rely on. Scene notifications keep the layers
 * and listening flags in those records current.
 */
#include "engine/physics/bullet/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/base/RunStats.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyRegistry.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderRegistry.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/JointDriver.h"
#include "engine/physics/bullet/LayerFilter.h"
#include "engine/physics/bullet/ParallelDispatcher.h"
#include "engine/physics/bullet/TransformSync.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

// A body sleeps once it stays slower than its thresholds for this long (its whole pile must).
constexpr float SleepSeconds = 0.5f;

// The narrow phase's helpers: a few, leaving cores to the frame's other work and the machine.
int DefaultWorkers() {
  // The core count may be reported as 0 when unknown; the clamp turns the resulting -1 into no
  // helpers. Two cores give 1 helper, and four or more give 3.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, 3);
}

void OnTransformMoved(Transform& t) { PhysicsWorld::Get().TransformMoved(t); }

// Touching colliders use the mean of their friction and bounciness, as game code expects.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet multiplies the two values by default: 0.6 and 0.2 would give 0.12, where the mean gives
  // 0.4.
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  // With a product, a collider of bounciness 0 would cancel the other's bounce; here 1 against 0
  // still gives 0.5.
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

struct AabbCollector final : btBroadphaseAabbCallback {
  std::vector<btCollisionObject*> objects;
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld* world = new PhysicsWorld();  // never freed, see the class comment
  return *world;
}

// Order matters: the Bullet world keeps plain pointers to the dispatcher, broadphase, solver and
// configuration, so these are made first, and the parts that take `*this` come after the world
// exists.
PhysicsWorld::PhysicsWorld() {
  _config = std::make_unique<btDefaultCollisionConfiguration>();
  auto dispatcher = std::make_unique<ParallelDispatcher>(_config.get());
  // A non-owning pointer of the concrete type, taken before ownership moves into `_dispatcher`.
  _parallel = dispatcher.get();
  _dispatcher = std::move(dispatcher);
  _parallel->SetWorkers(DefaultWorkers());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
  _filter = std::make_unique<LayerFilter>(*this);
  _world->getPairCache()->setOverlapFilterCallback(&_filter->Callback());
  // Statics are moved by us, with their bounds updated then; only moving bodies need it each step.
  _world->setForceUpdateAllAabbs(false);
  _sync = std::make_unique<TransformSync>(*this);
  _bodies = std::make_unique<BodyRegistry>(*this);
  _colliders = std::make_unique<ColliderRegistry>(*this);
  _contacts = std::make_unique<ContactTracker>(*this);
  _joints = std::make_unique<JointDriver>(*this);
  // This and the two callbacks below are Bullet globals, so they apply to the whole process and
  // not just to this world.
  gDeactivationTime = SleepSeconds;
  gCalculateCombinedFrictionCallback = &MeanFriction;
  gCalculateCombinedRestitutionCallback = &MeanRestitution;
  // Needs `_filter` and `_bodies`, since it resets the filter and sets gravity on the bodies.
  ResetSettings();
  // Installed last, because a reported move goes straight to `_sync`.
  Transform::SetChangeSink(&OnTransformMoved);
}

// Defined here, where the types the members own are complete, as their deletion requires.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::ResetSettings() {
  SetGravity(Vec3(0.0f, -9.81f, 0.0f));
  queriesHitTriggers = true;
  autoSyncTransforms = true;
  // Clears names given by the game before the defaults go in; the remaining layers stay unnamed.
  layerNames.fill(std::string());
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
  layerNames[12] = "Ground";
  _filter->Reset();
  // Only a request: the next Sync acts on it, and only if the world is empty by then.
  _forgetHistory = true;
}

void PhysicsWorld::EnsureRegistered() {
  // Makes repeated calls harmless, so the module and the scene observer are added once.
  if (_registered) return;
  _registered = true;
  FrameLoop::AddModule(this, 100);
  _observed = &SceneManager::Active();
  _observed->AddObserver(this);
}

// ---------------------------------------------------------------------------------------
// The front: each call goes to the part that keeps that record.

void PhysicsWorld::BodyEnabled(Rigidbody& r) { _bodies->Enabled(r); }
void PhysicsWorld::BodyDisabled(Rigidbody& r) { _bodies->Disabled(r); }
void PhysicsWorld::BodyForget(Rigidbody& r, bool alive) { _bodies->Forget(r, alive); }
void PhysicsWorld::BodyRebuild(Rigidbody& r) { _bodies->Rebuild(r); }
void PhysicsWorld::BodySettingsChanged(Rigidbody& r) { _bodies->SettingsChanged(r); }
BodyState* PhysicsWorld::LiveBody(const Rigidbody& r) { return _bodies->Live(r); }
void PhysicsWorld::BodyPose(const BodyState& b, Vec3& position, Quat& rotation) const {
  BodyRegistry::Pose(b, position, rotation);
}
void PhysicsWorld::TeleportBody(BodyState& b, const Vec3& position, const Quat& rotation) {
  _bodies->Teleport(b, position, rotation);
}
const std::vector<BodyState*>& PhysicsWorld::Bodies() const { return _bodies->InWorld(); }
// Requests outside 0 to 16 are pulled to the nearer end: -2 becomes 0 and 40 becomes 16.
void PhysicsWorld::SetWorkerThreads(int count) { _parallel->SetWorkers(std::clamp(count, 0, 16)); }
int PhysicsWorld::WorkerThreads() const { return _parallel->Workers(); }
int PhysicsWorld::LastParallelPairs() const { return _parallel->LastParallelPairs(); }
int PhysicsWorld::AwakeBodies() const { return _bodies->AwakeCount(); }

void PhysicsWorld::ColliderEnabled(Collider& c) { _colliders->Enabled(c); }
void PhysicsWorld::ColliderDisabled(Collider& c) { _colliders->Disabled(c); }
void PhysicsWorld::ColliderForget(Collider& c, bool alive) { _colliders->Forget(c, alive); }
void PhysicsWorld::ColliderShapeChanged(Collider& c) { _colliders->ShapeChanged(c); }
void PhysicsWorld::ColliderKindChanged(Collider& c) { _colliders->KindChanged(c); }
void PhysicsWorld::ColliderMaterialChanged(Collider& c) { _colliders->MaterialChanged(c); }
void PhysicsWorld::ColliderFilterChanged(Collider& c) { _colliders->FilterChanged(c); }
Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) { return _colliders->OwnerOf(c); }
bool PhysicsWorld::ClosestPointOnShape(const Collider& c, const Vec3& point, Vec3& closest) {
  return _colliders->ClosestPointOnShape(c, point, closest);
}

void PhysicsWorld::SetIgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // Does nothing unless both colliders already have a physics record.
  if (a._state.Get() && b._state.Get()) _filter->SetIgnored(*a._state.Get(), *b._state.Get(), ignore);
}
bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return a._state.Get() && b._state.Get() && _filter->Ignored(*a._state.Get(), *b._state.Get());
}
bool PhysicsWorld::LayersCollide(int a, int b) const { return _filter->LayersCollide(a, b); }
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) { _filter->SetLayersCollide(a, b, collide); }
bool PhysicsWorld::ShouldCollide(const ObjectInfo& a, const ObjectInfo& b) const { return _filter->ShouldCollide(a, b); }

void PhysicsWorld::SetGravity(const Vec3& g) {
  _gravity = g;
  // Bullet's world and the registered bodies are both told, so bodies already present follow the
  // new value as well.
  _world->setGravity(ToBt(g));
  _bodies->ApplyGravity(g);
}

void PhysicsWorld::SyncForQuery() {
  if (autoSyncTransforms) Sync();
}
void PhysicsWorld::Sync() {
  // A world emptied by a scene load or a settings reset forgets its history (the
  // broadphase's trees and counters, the solver's seed), so the next scene steps exactly as
  // it would in a fresh run.
  if (_forgetHistory) {
    // Resetting under live objects would break the broadphase's records of them, so it is done
    // only with none left.
    if (_world->getNumCollisionObjects() == 0) {
      static_cast<btDbvtBroadphase&>(*_broadphase).resetPool(_dispatcher.get());
      _solver->reset();
    }
    // Cleared even if objects remained, so a request that finds the world occupied lapses instead
    // of firing in a later sync.
    _forgetHistory = false;
  }
  // Comes after the reset because this is where waiting objects enter the world.
  _sync->Sync();
}
void PhysicsWorld::TransformMoved(Transform& t) { _sync->TransformMoved(t); }
BodyState* PhysicsWorld::FindOwner(const Transform& t) { return TransformSync::FindOwner(t); }

// ---------------------------------------------------------------------------------------
// Shared helpers.

bool PhysicsWorld::HasContactReceiver(const GameObject& o) {
  for (const auto& c : o.Components())
    if (c->ContactEvents() != 0) return true;
  return false;
}

ObjectInfo* PhysicsWorld::InfoOf(const btCollisionObject* object) {
  // Relies on each object's user pointer being either null or an ObjectInfo.
  return object ? static_cast<ObjectInfo*>(object->getUserPointer()) : nullptr;
}

ColliderState* PhysicsWorld::Resolve(const ObjectInfo& info, int childIndex) {
  if (info.kind != ObjectInfo::Kind::Body) return info.collider;
  const auto& children = info.body->children;
  if (children.empty()) return nullptr;
  // The index counts only for a compound. For child 2 of three this returns children[2]; -1, or a
  // body that uses a single shape directly, falls through to the first child.
  if (info.body->compound && childIndex >= 0 && childIndex < static_cast<int>(children.size()))
    return children[static_cast<size_t>(childIndex)];
  return children[0];
}

// Wakes bodies near a region that changed. `only` limits this to bodies that may collide with that
// object, and `reshaped` also discards their stored contacts with it.
void PhysicsWorld::WakeBodiesIn(const Vec3& min, const Vec3& max, const btCollisionObject* reshaped,
                                const ObjectInfo* only) {
  AabbCollector found;
  // Widens the region by 0.05 on each side, so bodies resting just off the surface are found: 0..1
  // is searched as -0.05..1.05.
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  _broadphase->aabbTest(ToBt(min) - pad, ToBt(max) + pad, found);
  btOverlappingPairCache* pairs = _broadphase->getOverlappingPairCache();
  for (btCollisionObject* o : found.objects) {
    const ObjectInfo* info = InfoOf(o);
    if (!info || info->kind != ObjectInfo::Kind::Body) continue;
    if (only && !_filter->ShouldCollide(*info, *only)) continue;
    // Forces activation, so kinematic bodies are woken too.
    o->activate(true);
    // Contact points remember the old surface; drop them so the next step finds the new one.
    if (reshaped && reshaped->getBroadphaseHandle() && o->getBroadphaseHandle())
      if (btBroadphasePair* pair =
              pairs->findPair(const_cast<btBroadphaseProxy*>(reshaped->getBroadphaseHandle()), o->getBroadphaseHandle()))
        pairs->cleanOverlappingPair(*pair, _dispatcher.get());
  }
}

// ---------------------------------------------------------------------------------------
// Scene notifications.

void PhysicsWorld::OnLayerChanged(GameObject& object) {
  auto* link = static_cast<TransformLink*>(object.transform().PhysicsLink());
  if (!link) return;
  const int layer = object.Layer();
  if (BodyState* b = link->body) {
    // The body's layer decides what its Bullet object pairs with, while the layer on each collider
    // is what queries test, so both are updated.
    b->info.layer = layer;
    // An object already in the world may have pairs made under the old layer; one outside has none
    // to refresh.
    if (b->inWorld) _filter->RefreshObject(b->rb.get());
  }
  for (ColliderState* s : link->colliders) {
    s->info.layer = layer;
    if (s->inWorld) _filter->RefreshObject(s->object.get());
  }
}

void PhysicsWorld::OnComponentAdded(Component& component) {
  // Covers a behaviour added after the physics components, whose flags were set without it.
  if (component.ContactEvents() != 0) MarkListening(component.gameObject());
}

void PhysicsWorld::MarkListening(GameObject& o) {
  auto* link = static_cast<TransformLink*>(o.transform().PhysicsLink());
  if (!link) return;
  if (BodyState* b = link->body) {
    b->info.listens = true;
    // Triggers carried by the body have their own Bullet objects, perhaps on other transforms, so
    // each needs the flag itself.
    for (ColliderState* t : b->triggers) t->info.listens = true;
  }
  for (ColliderState* s : link->colliders) {
    s->info.listens = true;
    // A solid collider of a body has no Bullet object of its own; its contacts arrive on the
    // body's object, which must therefore listen.
    if (s->owner && !s->component->IsTrigger()) s->owner->info.listens = true;
  }
}

void PhysicsWorld::OnSceneUnloaded() {
  _forgetHistory = true;
  // Nothing to clear: every component leaves the world in its own disable and destroy
  // steps, which the scene runs for the old scene's objects right after this.
}

// ---------------------------------------------------------------------------------------
// The step.

void PhysicsWorld::FixedStep(float step) {
  const auto start = std::chrono::steady_clock::now();
  // Brings game-side transform changes into Bullet before velocities are recorded and the solver
  // runs.
  Sync();
  PreStep(step);
  const auto simulation = std::chrono::steady_clock::now();
  // With 0 substeps Bullet advances once by exactly `step`, without its own time accumulator or
  // interpolation.
  _world->stepSimulation(step, 0);
  _bulletMillis += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - simulation).count();
  PostStep(step);
  // Raised before Collect, so pairs seen now carry this step's number.
  ++_stepId;
  _contacts->Collect(_stepId);
  // Taken before Dispatch, so time spent in game callbacks is not counted as physics.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  _contacts->Dispatch();
  _joints->AfterStep(step);
  ReportStats(ms);
}

void PhysicsWorld::PreStep(float step) {
  for (BodyState* b : _bodies->InWorld()) {
    btRigidBody& rb = *b->rb;
    // Saved now because the solver overwrites velocities while resolving contacts.
    b->preVelocity = ToVec3(rb.getLinearVelocity());
    b->preAngularVelocity = ToVec3(rb.getAngularVelocity());
    if (b->component->IsKinematic()) {
      if (!b->hasTargetPos && !b->hasTargetRot) continue;
      Vec3 p;
      Quat q;
      // Starting from the current pose lets a lone position target keep the rotation, and a lone
      // rotation target keep the position.
      BodyPose(*b, p, q);
      if (b->hasTargetPos) p = b->targetPos;
      if (b->hasTargetRot) q = b->targetRot;
      // Targets serve one step; a body that should keep moving needs a new one before the next.
      b->hasTargetPos = b->hasTargetRot = false;
      // Only the pose moves: Bullet derives the velocity that pushes others from the move.
      rb.setWorldTransform(ToBt(p, q) * ToBt(b->comPos, b->comRot));
      rb.activate(true);
      // Tells PostStep to write this pose to the transform; kinematic bodies without a target are
      // skipped there.
      b->movedKinematic = true;
    } else if (b->pendingSpin != Vec3(0.0f)) {
      // The angular factor removes frozen axes: a spin of (2,2,0) with factor (1,0,1) adds only
      // (2,0,0).
      rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(b->pendingSpin) * rb.getAngularFactor());
      b->pendingSpin = Vec3(0.0f);
      rb.activate(true);
    }
  }
  _joints->BeforeStep(step);
}

void PhysicsWorld::PostStep(float step) {
  writingBack = true;
  for (BodyState* b : _bodies->InWorld()) {
    btRigidBody& rb = *b->rb;
    // A sleeping body has not moved, so its transform needs no write. Its triggers are put to
    // sleep once, when `triggersAwake` is still set from its last active step.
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
      // Dividing by 1 + drag * step can slow a body but never reverse it, however large the drag:
      // drag 5 at a step of 0.02 gives a factor of 1 / 1.1, about 0.91.
      if (r._drag > 0) rb.setLinearVelocity(rb.getLinearVelocity() * btScalar(1.0f / (1.0f + r._drag * step)));
      btVector3 w = rb.getAngularVelocity();
      if (r._angularDrag > 0) w *= btScalar(1.0f / (1.0f + r._angularDrag * step));
      const btScalar spin = w.length();
      // Scales the vector so its direction stays: a spin of 14 with a limit of 7 is halved. The
      // test for zero avoids a division by 0.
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
        // Needed only on the first active step after sleep; later steps find `triggersAwake` set.
        if (!b->triggersAwake) t->object->forceActivationState(ACTIVE_TAG);
        // Carried triggers are separate Bullet objects that the simulation does not move with the
        // body, so they are placed again after each active step.
        _colliders->UpdateTrigger(*t);
      }
      b->triggersAwake = true;
    }
  }
  writingBack = false;
}

void PhysicsWorld::ReportStats(double milliseconds) {
  // Counted before the means are computed, so their divisor is at least 1.
  ++_steps;
  _stepMillis += milliseconds;
  // Static keys are built once instead of on each step.
  static const std::string bodies = "bodies";
  static const std::string steps = "physics_steps";
  static const std::string mean = "physics_step_ms_mean";
  static const std::string bullet = "physics_bullet_ms_mean";
  RunStats::Set(bodies, static_cast<double>(_bodies->InWorld().size()));
  RunStats::Set(steps, static_cast<double>(_steps));
  RunStats::Set(mean, MeanStepMilliseconds());
  // Covers stepSimulation alone, so its gap to the other mean shows the cost of syncing,
  // write-back and contact collection.
  RunStats::Set(bullet, _bulletMillis / static_cast<double>(_steps));
}

}  // namespace engine::detail
