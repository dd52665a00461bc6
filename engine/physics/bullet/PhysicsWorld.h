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
class btCollisionShape;

namespace engine {
class Behaviour;
class GameObject;
class Joint;
}  // namespace engine

namespace engine::detail {

class ContactTracker;
class JointDriver;
struct LayerFilter;

/// One world for the whole run (never freed, so components released late never find it
/// gone). Components tell it when they come and go; it keeps Bullet in step with them,
/// lazily: changes wait in lists and are pushed by Sync, which every step and query runs.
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
  Rigidbody* OwnerOf(const Collider& c);
  /// Physics::IgnoreCollision; colliders that never joined the world are left alone.
  void SetIgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
  /// Closest point on a collider's built convex shape; false when there is none.
  bool ClosestPointOnShape(const Collider& c, const Vec3& point, Vec3& closest);

  JointDriver& Joints() { return *_joints; }
  ContactTracker& Contacts() { return *_contacts; }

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
  bool LayersCollide(int a, int b) const { return (_layerMasks[a & 31] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);
  bool Ignored(const ColliderState& a, const ColliderState& b) const;
  void SetIgnored(ColliderState& a, ColliderState& b, bool ignore);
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
  static bool HasBehaviour(const GameObject& o);
  /// Wakes bodies whose bounds touch the box. With `reshaped` (a static whose surface
  /// changed in place), their contact points against it are dropped too.
  void WakeBodiesIn(const Vec3& min, const Vec3& max, const btCollisionObject* reshaped = nullptr);

  btDiscreteDynamicsWorld& World() { return *_world; }
  btCollisionDispatcher& Dispatcher() { return *_dispatcher; }
  btBroadphaseInterface& Broadphase() { return *_broadphase; }
  const std::vector<BodyState*>& Bodies() const { return _bodies; }
  std::uint32_t StepId() const { return _stepId; }
  int AwakeBodies() const;
  double MeanStepMilliseconds() const { return _steps ? _stepMillis / static_cast<double>(_steps) : 0.0; }
  /// True while bodies write their poses back (their moves are not code's moves).
  bool writingBack = false;

 private:
  PhysicsWorld();
  ~PhysicsWorld() override = default;

  TransformLink& LinkOf(Transform& t);
  void ReleaseLink(TransformLink& link, bool alive = true);
  void Unlink(ColliderState& s);
  void LinkMoved(TransformLink& link);
  void ColliderMoved(ColliderState& s);
  void MarkPending(ColliderState& s);
  void MarkBodyDirty(BodyState& b);
  void MarkStaticDirty(ColliderState& s);
  void Place(ColliderState& s);
  void Detach(ColliderState& s);
  void AddStandalone(ColliderState& s, ObjectInfo::Kind kind);
  void RemoveStandalone(ColliderState& s);
  void PlaceStatic(ColliderState& s);
  void UpdateTrigger(ColliderState& s);
  void RebuildStatic(ColliderState& s);
  void CheckTriangleMeshes();
  void BuildBody(BodyState& b);
  void TakeOut(BodyState& b);
  void PutIn(BodyState& b);
  void ApplyBodySettings(BodyState& b);
  void ClaimColliders(BodyState& b, Transform& t);
  void ShapePose(const ColliderState& s, Vec3& position, Quat& rotation) const;
  void MemberPose(const BodyState& b, const ColliderState& s, Vec3& position, Quat& rotation) const;
  void RefreshObject(btCollisionObject* object);
  void RefreshAllObjects();
  void MarkListening(GameObject& o);
  bool ComputeListening(const ColliderState& s) const;
  void PreStep(float step);
  void PostStep(float step);
  void ReportStats(double milliseconds);

  btDefaultCollisionConfiguration* _config = nullptr;
  btCollisionDispatcher* _dispatcher = nullptr;
  btBroadphaseInterface* _broadphase = nullptr;
  btSequentialImpulseConstraintSolver* _solver = nullptr;
  btDiscreteDynamicsWorld* _world = nullptr;
  LayerFilter* _filter = nullptr;
  btCollisionShape* _emptyShape = nullptr;
  std::unique_ptr<ContactTracker> _contacts;
  std::unique_ptr<JointDriver> _joints;

  bool _registered = false;
  Scene* _observed = nullptr;
  bool _syncing = false;
  std::vector<TransformLink*> _movedLinks;
  std::vector<ColliderState*> _pendingColliders;
  std::vector<ColliderState*> _dirtyStatics;
  std::vector<BodyState*> _dirtyBodies;
  std::vector<BodyState*> _bodies;              // in the world
  std::vector<ColliderState*> _triangleMeshes;  // static triangle meshes in the world

  Vec3 _gravity{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, 32> _layerMasks{};
  struct PairHash {
    size_t operator()(const std::pair<const void*, const void*>& p) const noexcept;
  };
  std::unordered_set<std::pair<const void*, const void*>, PairHash> _ignored;

  std::uint32_t _stepId = 0;
  std::int64_t _steps = 0;
  double _stepMillis = 0.0;    // whole steps, notifications aside
  double _bulletMillis = 0.0;  // inside Bullet's stepSimulation
};

}  // namespace engine::detail
