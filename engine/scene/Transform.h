#pragma once
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

/// Position, rotation and scale of a game object, and its place in the hierarchy.
/// World poses are cached and recomputed lazily when a parent moves.
class Transform final : public Component {
 public:
  Transform() = default;
  /// A copy keeps the local pose; the hierarchy is rebuilt by whoever copies.
  Transform(const Transform& o)
      : Component(o), _localPosition(o._localPosition), _localRotation(o._localRotation), _localScale(o._localScale) {}
  ~Transform() override = default;

  Vec3 Position() const;
  void SetPosition(const Vec3& p);
  Quat Rotation() const;
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vec3& p);
  Quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quat& q);
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(const Vec3& s);
  /// The world scale, ignoring any skew a rotated parent adds.
  Vec3 LossyScale() const;
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
  Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
  Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
  void SetForward(const Vec3& forward) { SetRotation(LookRotation(forward)); }
  void SetUp(const Vec3& up) { SetRotation(FromToRotation(Vec3{0, 1, 0}, up)); }
  void SetRight(const Vec3& right) { SetRotation(FromToRotation(Vec3{1, 0, 0}, right)); }

  const Mat4& LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  /// Rotation only.
  Vec3 TransformDirection(const Vec3& d) const;
  Vec3 InverseTransformDirection(const Vec3& d) const;
  /// Rotation and scale.
  Vec3 TransformVector(const Vec3& v) const;
  Vec3 InverseTransformVector(const Vec3& v) const;

  void Translate(const Vec3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& up = Vec3{0, 1, 0});
  void LookAt(const Transform& target, const Vec3& up = Vec3{0, 1, 0}) { LookAt(target.Position(), up); }

  Transform* Parent() const { return _parent; }
  /// Reparents; with `worldPositionStays` the world pose is kept, otherwise the local pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform& GetChild(int index) const { return *_children.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& Children() const { return _children; }
  /// A descendant by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  /// Engine hook: told whenever code moves a transform (or an ancestor of it) that has
  /// a physics link, so that bodies follow before the next query or step.
  using ChangeSink = void (*)(Transform&);
  static void SetChangeSink(ChangeSink sink);
  void* PhysicsLink() const { return _physicsLink; }
  void SetPhysicsLink(void* link);
  /// Writes a world pose without telling the change sink (the physics world writing back).
  void SetWorldPoseSilently(const Vec3& p, const Quat& q);

 private:
  friend class GameObject;
  friend class Scene;
  void SetWorldPose(const Vec3& p, const Quat& q, bool notifySelf);
  void MarkDirty(bool notifySelf);
  void UpdateCache() const;

  Vec3 _localPosition{0.0f};
  Quat _localRotation{QuatIdentity};
  Vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  void* _physicsLink = nullptr;
  int _linkedBelow = 0;  // physics links in this subtree, so untracked moves stay cheap

  mutable Mat4 _localToWorld{1.0f};
  mutable Quat _worldRotation{QuatIdentity};
  mutable bool _dirty = true;
};

}  // namespace engine
