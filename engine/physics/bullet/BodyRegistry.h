#pragma once
// Rigid bodies in the Bullet world. Internal to the backend.
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/bullet/PhysicsState.h"
#include "engine/physics/bullet/RecordPool.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

class PhysicsWorld;

/// The records of the `Rigidbody` components and the Bullet bodies made from them: a
/// body's colliders (on its object and on descendants with no nearer body) form its shape,
/// their volumes spread its mass, and Bullet simulates its centre-of-mass frame.
class BodyRegistry {
 public:
  explicit BodyRegistry(PhysicsWorld& world);
  ~BodyRegistry();
  BodyRegistry(const BodyRegistry&) = delete;
  BodyRegistry& operator=(const BodyRegistry&) = delete;

  void Enabled(Rigidbody& r);
  void Disabled(Rigidbody& r);
  /// The component is destroyed. `alive`: its object still stands (its destroy step);
  /// otherwise a scene is torn down whole and nothing of the object may be touched.
  void Forget(Rigidbody& r, bool alive);
  /// Mass, centre of mass or kinematic switch changed: made again at the next sync.
  void Rebuild(Rigidbody& r);
  /// Gravity switch, frozen axes, detection mode, sleep thresholds: applied at once.
  void SettingsChanged(Rigidbody& r);
  /// The body, built first if it waits; null when the component is not in the world.
  BodyState* Live(const Rigidbody& r);

  /// Makes the body again from its colliders and the component's settings.
  void Build(BodyState& b);
  void TakeOut(BodyState& b);
  void PutIn(BodyState& b);
  /// Pose of the body's frame (its transform's pose) as Bullet has it.
  static void Pose(const BodyState& b, Vec3& position, Quat& rotation);
  /// The layers any of the body's solid colliders excludes.
  static std::uint32_t ExcludedBy(const BodyState& b);
  /// Pose of a member collider's shape in the body's frame.
  static void MemberPose(const BodyState& b, const ColliderState& s, Vec3& position, Quat& rotation);
  /// Teleports: Bullet's body and the transform, velocities kept.
  void Teleport(BodyState& b, const Vec3& position, const Quat& rotation);
  /// Gravity of every body in the world that uses it (sleeping ones too).
  void ApplyGravity(const Vec3& g);

  /// The bodies in the world.
  const std::vector<BodyState*>& InWorld() const { return _inWorld; }
  int AwakeCount() const;

 private:
  struct MassFrame;
  void ClaimColliders(BodyState& b, Transform& t);
  void CollectChildren(BodyState& b);
  MassFrame MassProperties(BodyState& b, float mass) const;
  btCollisionShape* MakeShape(BodyState& b, bool direct);
  void MakeRigidBody(BodyState& b, btCollisionShape* shape, float mass, const Vec3& inertia);
  void ApplySettings(BodyState& b);
  void LeaveColliders(BodyState& b, bool replace);

  PhysicsWorld& _world;
  RecordPool<BodyState> _records;
  std::vector<BodyState*> _inWorld;
  BulletPtr<btCollisionShape> _emptyShape;  // the shape of a body with no colliders
};

}  // namespace engine::detail
