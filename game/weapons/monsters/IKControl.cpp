/*
 * Init records the chain's reference pose, and ResolveIK solves on a copy of the joint positions:
 * it reaches for the target, turns the middle joints towards the pole, then writes the result to
 * the transforms. The solver keeps the root where it stands. Rotations are measured from the
 * recorded pose, so calling Init again makes the pose of that moment the new reference.
 */
#include "game/weapons/monsters/IKControl.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;

/// The zero vector for a vector of length 0.00001 or less.
Vec3 Normalized(const Vec3& v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : Vec3{0.0f};
}

/// `p` projected onto the plane through `origin` with unit normal `n`.
Vec3 OnPlane(const Vec3& p, const Vec3& origin, const Vec3& n) { return p - n * glm::dot(p - origin, n); }

}  // namespace

void IKControl::Fields(engine::FieldVisitor& v) {
  v("chainLength", chainLength);
  v("target", target);
  v("pole", pole);
  v("iterations", iterations);
  v("delta", delta);
}

void IKControl::Init() {
  chainLength = std::max(chainLength, 1);
  const size_t joints = static_cast<size_t>(chainLength) + 1;
  bones.assign(joints, {});
  positions.assign(joints, Vec3{0.0f});
  bonesLength.assign(static_cast<size_t>(chainLength), 0.0f);
  startDirectionSucc.assign(joints, Vec3{0.0f});
  startRotationBone.assign(joints, engine::QuatIdentity);
  engine::Transform* goal = target.Get();
  startRotationTarget = goal ? goal->Rotation() : engine::QuatIdentity;
  completeLength = 0.0f;
  engine::Transform* current = &transform();
  for (int i = chainLength; i >= 0; --i) {
    const auto k = static_cast<size_t>(i);
    if (!current) {  // fewer ancestors than the chain asks: a shorter chain
      // Joints i + 1 to chainLength were found, which leaves chainLength - i - 1 bones: asking for
      // 3 with two ancestors stops at i = 0 and restarts with 2. Restarting resizes the arrays, so
      // that bones[0] is again the topmost joint.
      chainLength = chainLength - i - 1;
      Init();
      return;
    }
    bones[k] = current;
    startRotationBone[k] = current->Rotation();
    if (i == chainLength) {
      startDirectionSucc[k] = goal ? goal->Position() - current->Position() : Vec3{0.0f};
    } else {
      startDirectionSucc[k] = bones[k + 1]->Position() - current->Position();
      bonesLength[k] = glm::length(startDirectionSucc[k]);
      completeLength += bonesLength[k];
    }
    current = current->Parent();
  }
}

void IKControl::ResolveIK() {
  _lastPasses = 0;
  engine::Transform* goal = target.Get();
  if (!goal || chainLength < 1) return;
  // A chainLength changed since the last Init no longer fits the arrays; the reference pose is
  // then taken anew.
  if (static_cast<int>(bonesLength.size()) != chainLength) Init();
  const int L = chainLength;
  for (int i = 0; i <= L; ++i) {
    engine::Transform* bone = bones[static_cast<size_t>(i)].Get();
    if (!bone) return;  // a joint went away
    positions[static_cast<size_t>(i)] = bone->Position();
  }
  const Vec3 goalPosition = goal->Position();
  auto P = [&](int i) -> Vec3& { return positions[static_cast<size_t>(i)]; };
  auto B = [&](int i) { return bonesLength[static_cast<size_t>(i)]; };

  const Vec3 toGoal = goalPosition - P(0);
  // At or beyond full stretch the chain is laid straight: with bones of 2 and 1, a target 5 away
  // leaves the tip 3 from the root.
  if (glm::dot(toGoal, toGoal) >= completeLength * completeLength) {
    const Vec3 d = Normalized(toGoal);
    for (int i = 1; i <= L; ++i) P(i) = P(i - 1) + d * B(i - 1);
  } else {
    for (int pass = 0; pass < iterations; ++pass) {
      ++_lastPasses;
      P(L) = goalPosition;
      // Going back from the target stops at joint 1, since the root must stay. The forward pass
      // restores the lengths from the root, which moves the tip off the target again by `miss`.
      for (int i = L - 1; i >= 1; --i) P(i) = P(i + 1) + Normalized(P(i) - P(i + 1)) * B(i);
      for (int i = 1; i <= L; ++i) P(i) = P(i - 1) + Normalized(P(i) - P(i - 1)) * B(i - 1);
      const Vec3 miss = P(L) - goalPosition;
      if (glm::dot(miss, miss) < delta * delta) break;
    }
  }

  if (engine::Transform* towards = pole.Get()) {
    for (int i = 1; i < L; ++i) {
      const Vec3 n = Normalized(P(i + 1) - P(i - 1));
      if (n == Vec3{0.0f}) continue;
      const Vec3 projectedPole = OnPlane(towards->Position(), P(i - 1), n);
      const Vec3 projectedJoint = OnPlane(P(i), P(i - 1), n);
      const float angle = engine::SignedAngle(projectedJoint - P(i - 1), projectedPole - P(i - 1), n);
      // Turning about the line through both neighbours keeps the joint's distance to each, so the
      // bone lengths hold.
      P(i) = engine::AngleAxis(angle, n) * (P(i) - P(i - 1)) + P(i - 1);
    }
  }

  // Root first: moving a parent carries its children along, so a joint's world placement has to be
  // written after its parent's.
  for (int i = 0; i <= L; ++i) {
    const auto k = static_cast<size_t>(i);
    engine::Transform& bone = *bones[k].Get();
    // The tip takes over the target's turn since Init, so a difference between their first
    // orientations is kept.
    if (i == L)
      bone.SetRotation(goal->Rotation() * glm::inverse(startRotationTarget) * startRotationBone[k]);
    else
      bone.SetRotation(engine::FromToRotation(startDirectionSucc[k], P(i + 1) - P(i)) * startRotationBone[k]);
    bone.SetPosition(P(i));
  }
}
