#pragma once
// Records the Bullet backend keeps per component. Only the backend's sources include
// this; Bullet's types are named, not defined, so Bullet's headers stay in .cpp files.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;
struct btJointFeedback;

namespace engine {
class Collider;
class Joint;
class Mesh;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace engine

namespace engine::detail {

struct BodyState;
struct ColliderState;
struct JointState;
struct PairState;
struct TriangleMesh;

/// Frees Bullet's objects where their types are complete (PhysicsState.cpp), so that the
/// records below own them through `BulletPtr` while Bullet's headers stay out of here.
struct BulletDelete {
  void operator()(btRigidBody* p) const;
  void operator()(btCompoundShape* p) const;
  void operator()(btCollisionShape* p) const;
  void operator()(btCollisionObject* p) const;
  void operator()(btTypedConstraint* p) const;
  void operator()(btJointFeedback* p) const;
  void operator()(TriangleMesh* p) const;
};
template <class T>
using BulletPtr = std::unique_ptr<T, BulletDelete>;

/// What a Bullet object stands for: its user pointer.
struct ObjectInfo {
  enum class Kind : std::uint8_t { Body, Static, Trigger };
  Kind kind = Kind::Static;
  /// Some behaviour may want its contacts (on the collider's object or the body's).
  bool listens = false;
  int layer = 0;
  std::uint32_t excludeLayers = 0;    // layers never paired with (a body: all its solids')
  BodyState* body = nullptr;          // Body, and a trigger carried by a body
  ColliderState* collider = nullptr;  // Static and Trigger
};

/// The physics components on one transform; the transform's physics link points here.
struct TransformLink {
  Transform* transform = nullptr;  // null once released while still queued
  BodyState* body = nullptr;       // a body that is present
  std::vector<ColliderState*> colliders;
  bool queued = false;  // in the world's list of moved transforms
};

struct BodyState {
  Rigidbody* component = nullptr;
  TransformLink* link = nullptr;
  ObjectInfo info;
  BulletPtr<btRigidBody> rb;
  BulletPtr<btCompoundShape> compound;  // null when the body uses one collider's shape
  std::vector<ColliderState*> solids;   // every solid collider of the body
  std::vector<ColliderState*> children; // the solids with a shape, in compound child order
  std::vector<ColliderState*> triggers;
  std::vector<JointState*> joints;      // live constraints that use this body
  // Centre-of-mass frame in the body's frame; Bullet simulates that frame.
  Vec3 comPos{0.0f};
  Quat comRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool comIdentity = true;
  Vec3 inertia{1.0f};
  Vec3 preVelocity{0.0f};  // at the start of the step, before the solver
  Vec3 preAngularVelocity{0.0f};
  Vec3 pendingSpin{0.0f};  // angular velocity change owed by torque accelerations
  bool hasTargetPos = false, hasTargetRot = false;
  Vec3 targetPos{0.0f};
  Quat targetRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool movedKinematic = false;
  bool triggersAwake = false;
  bool present = false;  // enabled on an active object: wants to be in the world
  bool inWorld = false;
  bool built = false;
  bool dirty = false;  // shape or mass to be made again at the next sync
  int index = -1;      // in the world's list of bodies in the world
};

struct ColliderState {
  Collider* component = nullptr;
  /// Order of registration, unique for the run: contact pairs are ordered by it rather than
  /// by address, so a run repeats its notifications in the same order.
  std::uint64_t serial = 0;
  TransformLink* link = nullptr;
  ObjectInfo info;  // for the collider's own object (static colliders and triggers)
  btCollisionShape* shape = nullptr;  // what Bullet uses: one of the three below
  BulletPtr<btCollisionShape> ownShape;    // boxes, spheres, capsules
  std::shared_ptr<btCollisionShape> hull;  // convex hulls are shared by mesh and scale
  BulletPtr<TriangleMesh> mesh;            // static triangle meshes
  BulletPtr<btCollisionObject> object;     // static colliders and triggers
  BodyState* owner = nullptr;
  // Shape placement in the collider's own (unscaled) frame and its size.
  Vec3 shapeCentre{0.0f};
  float volume = 1.0f;
  Vec3 builtScale{0.0f};
  const Mesh* builtMesh = nullptr;
  std::uint64_t builtVersion = 0;
  bool shapeDirty = true;
  // Pose of the shape in the owner's body frame (solids and triggers of a body).
  Vec3 localPos{0.0f};
  Quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool present = false;
  bool pending = false;  // waits for a place at the next sync
  bool inWorld = false;
  bool dirtyStatic = false;
  bool leftBody = false;  // was part of a body until now: it takes that body's place quietly
  int ignoreCount = 0;  // pairs ignored through Physics::IgnoreCollision
  std::vector<PairState*> pairs;
};

struct JointState {
  Joint* component = nullptr;
  BulletPtr<btTypedConstraint> constraint;
  BulletPtr<btJointFeedback> feedback;
  BodyState* a = nullptr;
  BodyState* b = nullptr;  // null: the world
  // Anchors in each side's centre-of-mass frame (b: world when no body).
  Vec3 anchorA{0.0f};
  Vec3 anchorB{0.0f};
  Vec3 force{0.0f};
  Vec3 torque{0.0f};
  float hingeAngle = 0.0f;  // degrees
  float hingeSpeed = 0.0f;  // degrees per second
  bool present = false;
  bool pending = false;
  bool live = false;  // made and in the world (springs have no constraint)
  bool broken = false;
};

struct WheelState {
  WheelCollider* component = nullptr;
  bool present = false;
  bool grounded = false;
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Vec3 sideways{1.0f, 0.0f, 0.0f};
  float force = 0.0f;
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
  Collider* collider = nullptr;
  float compression = 0.0f;
  float lastCompression = 0.0f;
  float hitDistance = 0.0f;
  float rpm = 0.0f;
  float spinDegrees = 0.0f;
};

/// A tracked touching pair of colliders, `a` < `b` by address.
struct PairState {
  ColliderState* a = nullptr;
  ColliderState* b = nullptr;
  std::uint32_t generation = 0;
  std::uint32_t seenStep = 0;
  int eventIndex = -1;  // this step's event, when seenStep is this step
  bool trigger = false;
  bool exiting = false;
};

}  // namespace engine::detail
