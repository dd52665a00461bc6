#pragma once
// The Bullet world behind engine/physics. Internal to the backend.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/bullet/PhysicsState.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {
class Behaviour;
class GameObject;
class Joint;
}  // namespace engine

namespace engine::detail {

class BodyRegistry;
class ColliderRegistry;
class ContactTracker;
class JointDriver;
class LayerFilter;
class ParallelDispatcher;
class TransformSync;

/// One world for the whole run (never freed, so components released late never find it
/// gone). Components tell it when they come and go; it keeps Bullet in step with them,
/// lazily: changes wait in lists and are pushed by Sync, which every step and query runs.
/// The world is the front of its parts, each in its own file: the pair filter
/// (`LayerFilter`), the bodies (`BodyRegistry`), the colliders (`ColliderRegistry`), the
/// pushes (`TransformSync`), the contacts (`ContactTracker`) and the joints (`JointDriver`).
class PhysicsWorld final : public EngineModule, public SceneObserver {
 public:
  static PhysicsWorld& Get();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Joins the frame loop and the live scene (the first physics component to wake does it).
  void EnsureRegistered();

  // Bodies.
  void BodyEnabled(Rigidbody& r);
  void BodyDisabled(Rigidbody& r);
  /// The component is destroyed. `alive`: its object still stands (its destroy step);
  /// otherwise a scene is torn down whole and nothing of the object may be touched.
  void BodyForget(Rigidbody& r, bool alive);
  /// Mass, centre of mass or kinematic switch changed: made again at the next sync.
  void BodyRebuild(Rigidbody& r);
  /// Gravity switch, frozen axes, detection mode: applied to the live body.
  void BodySettingsChanged(Rigidbody& r);
  /// The body, built first if it waits; null when the component is not in the world.
  BodyState* LiveBody(const Rigidbody& r);
  /// Pose of the body's frame (its transform's pose) as Bullet has it.
  void BodyPose(const BodyState& b, Vec3& position, Quat& rotation) const;
  /// Teleports: Bullet's body and the transform, velocities kept.
  void TeleportBody(BodyState& b, const Vec3& position, const Quat& rotation);

  // Colliders.
  void ColliderEnabled(Collider& c);
  void ColliderDisabled(Collider& c);
  void ColliderForget(Collider& c, bool alive);
  void ColliderShapeChanged(Collider& c);
  /// The trigger switch changed: the collider finds its place again.
  void ColliderKindChanged(Collider& c);
  void ColliderMaterialChanged(Collider& c);
  void ColliderFilterChanged(Collider& c);
  Rigidbody* OwnerOf(const Collider& c);
  /// Physics::IgnoreCollision; colliders that never joined the world are left alone.
  void SetIgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
  /// Closest point on a collider's built convex shape; false when there is none.
  bool ClosestPointOnShape(const Collider& c, const Vec3& point, Vec3& closest);

  JointDriver& Joints() { return *_joints; }
  ContactTracker& Contacts() { return *_contacts; }
  LayerFilter& Filter() { return *_filter; }
  TransformSync& Syncer() { return *_sync; }
  BodyRegistry& BodyRecords() { return *_bodies; }
  ColliderRegistry& ColliderRecords() { return *_colliders; }

  /// Pushes waiting components and moved transforms to Bullet.
  void Sync();
  /// Sync, unless automatic syncing is off.
  void SyncForQuery();

  // EngineModule and SceneObserver.
  void FixedStep(float step) override;
  void OnSceneUnloaded() override;
  void OnLayerChanged(GameObject& object) override;
  void OnComponentAdded(Component& component) override;
  /// The transform change sink.
  void TransformMoved(Transform& t);

  // Settings.
  Vec3 Gravity() const { return _gravity; }
  void SetGravity(const Vec3& g);
  bool queriesHitTriggers = true;
  bool autoSyncTransforms = true;
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  std::array<std::string, 32> layerNames;
  void ResetSettings();

  // Shared helpers.
  static ObjectInfo* InfoOf(const btCollisionObject* object);
  /// The collider a contact or hit on `info`'s object refers to (child index for compounds).
  static ColliderState* Resolve(const ObjectInfo& info, int childIndex);
  /// Pair filter used by the broadphase.
  bool ShouldCollide(const ObjectInfo& a, const ObjectInfo& b) const;
  /// Nearest present body at or above `t`.
  static BodyState* FindOwner(const Transform& t);
  /// Some component on `o` handles contacts or triggers (its type overrides a handler).
  static bool HasContactReceiver(const GameObject& o);
  /// Wakes bodies whose bounds touch the box. With `reshaped` (a static whose surface
  /// changed in place), their contact points against it are dropped too.
  /// `only`: wake only the bodies that may touch that object (by layer and trigger rules).
  void WakeBodiesIn(const Vec3& min, const Vec3& max, const btCollisionObject* reshaped = nullptr,
                    const ObjectInfo* only = nullptr);

  btDiscreteDynamicsWorld& World() { return *_world; }
  btCollisionDispatcher& Dispatcher() { return *_dispatcher; }
  btBroadphaseInterface& Broadphase() { return *_broadphase; }
  const std::vector<BodyState*>& Bodies() const;
  std::uint32_t StepId() const { return _stepId; }
  int AwakeBodies() const;
  /// Threads that help with the narrow phase (see ParallelDispatcher).
  void SetWorkerThreads(int count);
  int WorkerThreads() const;
  /// Pairs the last step gave to the threads (0: it ran them all on its own).
  int LastParallelPairs() const;
  double MeanStepMilliseconds() const { return _steps ? _stepMillis / static_cast<double>(_steps) : 0.0; }
  /// True while bodies write their poses back (their moves are not code's moves).
  bool writingBack = false;

 private:
  PhysicsWorld();
  ~PhysicsWorld() override;
  void MarkListening(GameObject& o);
  void PreStep(float step);
  void PostStep(float step);
  void ReportStats(double milliseconds);

  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  ParallelDispatcher* _parallel = nullptr;  // the dispatcher, as what it is
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<LayerFilter> _filter;
  std::unique_ptr<TransformSync> _sync;
  std::unique_ptr<BodyRegistry> _bodies;
  std::unique_ptr<ColliderRegistry> _colliders;
  std::unique_ptr<ContactTracker> _contacts;
  std::unique_ptr<JointDriver> _joints;

  bool _registered = false;
  bool _forgetHistory = false;  // a scene went or settings were reset: start over once empty
  Scene* _observed = nullptr;
  Vec3 _gravity{0.0f, -9.81f, 0.0f};

  std::uint32_t _stepId = 0;
  std::int64_t _steps = 0;
  double _stepMillis = 0.0;    // whole steps, notifications aside
  double _bulletMillis = 0.0;  // inside Bullet's stepSimulation
};

}  // namespace engine::detail
