#pragma once
// Joints and wheels. Internal to the backend.
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/bullet/PhysicsState.h"
#include "engine/physics/bullet/RecordPool.h"

namespace engine {
class HingeJoint;
}

namespace engine::detail {

class PhysicsWorld;

/// Makes Bullet constraints for joints once both sides are in the world, drives springs
/// and wheels before each step, and breaks joints after it.
class JointDriver {
 public:
  explicit JointDriver(PhysicsWorld& world) : _world(world) {}

  void JointEnabled(Joint& j);
  void JointDisabled(Joint& j);
  void JointForget(Joint& j, bool alive);
  /// Made again at the next sync.
  void JointChanged(Joint& j);
  /// Limits and motors of a live hinge.
  void ApplyLive(Joint& j);
  /// Makes the joints that wait (Sync, after bodies are built).
  void MakePending();
  /// A body leaves the world: constraints that use it go, their joints wait.
  void BodyLeaving(BodyState& b);
  /// A body is gone for good.
  void BodyForgotten(BodyState& b);

  void WheelEnabled(WheelCollider& w);
  void WheelDisabled(WheelCollider& w);
  void WheelForget(WheelCollider& w);

  /// Springs and wheels push; joint feedback starts from zero.
  void BeforeStep(float step);
  /// Joints past their break values break (and are told so).
  void AfterStep(float step);

  float HingeAngle(const HingeJoint& j);
  float HingeVelocity(const HingeJoint& j);

 private:
  void Make(JointState& s);
  void Unmake(JointState& s);
  void MarkPending(JointState& s);
  void Spring(JointState& s, float step);
  void Wheel(WheelState& w, float step);

  PhysicsWorld& _world;
  RecordPool<JointState> _jointRecords;
  RecordPool<WheelState> _wheelRecords;
  std::vector<JointState*> _pending;
  std::vector<JointState*> _live;
  std::vector<WheelState*> _wheels;
};

}  // namespace engine::detail
