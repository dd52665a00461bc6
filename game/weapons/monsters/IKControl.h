#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

/// Bends a leg or arm chain so that its tip reaches a target (forward-and-backward reaching
/// inverse kinematics), after every frame's animation. Placed on the tip joint: the chain is
/// this object and its `chainLength` nearest ancestors. With a pole, the middle joints bend
/// towards the pole's side; the tip takes the target's rotation.
class IKControl : public engine::Behaviour {
 public:
  /// Bones above the tip.
  int chainLength = 2;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> pole;
  /// Solver passes per frame at most, and the distance at which the tip is close enough.
  int iterations = 10;
  float delta = 0.001f;

  /// Root first: bones[0] is the chain's root, bones[chainLength] this object.
  std::vector<engine::Ref<engine::Transform>> bones;
  std::vector<engine::Vec3> positions;
  /// Length of bone i, from joint i to joint i + 1, and their sum.
  std::vector<float> bonesLength;
  float completeLength = 0.0f;
  /// Per joint: its first vector to the next joint (for the tip, to the target), and its first world rotation.
  std::vector<engine::Vec3> startDirectionSucc;
  std::vector<engine::Quat> startRotationBone;
  engine::Quat startRotationTarget = engine::QuatIdentity;

  /// Passes the last solve took (0 when the chain was laid straight or not solved).
  int LastPasses() const { return _lastPasses; }

  void Init();
  void ResolveIK();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override { Init(); }
  void LateUpdate() override { ResolveIK(); }

 private:
  int _lastPasses = 0;
};
