/*
 * Keeps local position, rotation and scale as the source of truth and derives the world matrix and
 * rotation from them on demand. Pose setters end in MarkDirty, which flags the subtree and tells
 * the change sink about transforms with a physics link; the next read runs UpdateCache, which
 * refreshes ancestors first. World setters convert to local values through the parent, and
 * SetParent keeps child lists and link counts in step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Transform::ChangeSink g_sink = nullptr;
}

void Transform::SetChangeSink(ChangeSink sink) { g_sink = sink; }

void Transform::SetPhysicsLink(void* link) {
  // The link count changes by +1, -1 or 0. Swapping one link for another gives 1 - 1 = 0, so the
  // walk up through the ancestors is skipped.
  const int delta = (link != nullptr) - (_physicsLink != nullptr);
  _physicsLink = link;
  if (delta != 0)
    for (Transform* t = this; t; t = t->_parent) t->_linkedBelow += delta;
}

void Transform::UpdateCache() const {
  if (!_dirty) return;
  const Mat4 local = TRS(_localPosition, _localRotation, _localScale);
  if (_parent) {
    _localToWorld = _parent->LocalToWorldMatrix() * local;
    _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
  } else {
    _localToWorld = local;
    _worldRotation = _localRotation;
  }
  _dirty = false;
}

// With notifySelf false this transform's own sink call is skipped, but linked descendants are
// still told, since they moved as well.
void Transform::MarkDirty(bool notifySelf) {
  // Children already dirty have dirty subtrees too, unless a link below needs telling.
  if (_dirty && _linkedBelow == 0 && notifySelf) return;
  // Flagged before the sink runs, so a sink that reads the pose gets the new one.
  _dirty = true;
  if (notifySelf && _physicsLink && g_sink) g_sink(*this);
  for (Transform* c : _children) c->MarkDirty(true);
}

const Mat4& Transform::LocalToWorldMatrix() const {
  UpdateCache();
  return _localToWorld;
}

Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::Position() const { return Vec3(LocalToWorldMatrix()[3]); }

Quat Transform::Rotation() const {
  UpdateCache();
  return _worldRotation;
}

void Transform::SetWorldPose(const Vec3& p, const Quat& q, bool notifySelf) {
  if (_parent) {
    // For a parent at (10, 0, 0) with scale 2 and no rotation, world (14, 0, 0) becomes local (2,
    // 0, 0).
    _localPosition = _parent->InverseTransformPoint(p);
    _localRotation = glm::normalize(glm::inverse(_parent->Rotation()) * q);
  } else {
    _localPosition = p;
    _localRotation = glm::normalize(q);
  }
  _dirty = false;  // force the walk below
  MarkDirty(notifySelf);
}

void Transform::SetPosition(const Vec3& p) { SetWorldPose(p, Rotation(), true); }
void Transform::SetRotation(const Quat& q) { SetWorldPose(Position(), q, true); }
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) { SetWorldPose(p, q, true); }
void Transform::SetWorldPoseSilently(const Vec3& p, const Quat& q) { SetWorldPose(p, q, false); }

void Transform::SetLocalPosition(const Vec3& p) {
  _localPosition = p;
  _dirty = false;
  MarkDirty(true);
}
void Transform::SetLocalRotation(const Quat& q) {
  _localRotation = glm::normalize(q);
  _dirty = false;
  MarkDirty(true);
}
void Transform::SetLocalScale(const Vec3& s) {
  _localScale = s;
  _dirty = false;
  MarkDirty(true);
}

Vec3 Transform::LossyScale() const {
  Vec3 s = _localScale;
  for (Transform* t = _parent; t; t = t->_parent) s *= t->_localScale;
  return s;
}

Vec3 Transform::EulerAngles() const { return engine::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vec3& d) { SetRotation(Euler(d)); }
Vec3 Transform::LocalEulerAngles() const { return engine::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const Vec3& d) { SetLocalRotation(Euler(d)); }

// The fourth component 1 lets the translation act on a point; TransformVector passes 0, which
// leaves it out.
Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocalMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return Rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(LocalToWorldMatrix() * Vec4(v, 0.0f)); }
Vec3 Transform::InverseTransformVector(const Vec3& v) const { return Vec3(WorldToLocalMatrix() * Vec4(v, 0.0f)); }

void Transform::Translate(const Vec3& delta, Space relativeTo) {
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
  const Quat r = Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * r);
  else
    SetRotation(r * Rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
  const Quat r = AngleAxis(degrees, axis);
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * r);
  else
    SetRotation(r * Rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat r = AngleAxis(degrees, axis);
  // The offset from the point is turned and added back: from (2, 0, 0), 180 degrees about the y
  // axis through (1, 0, 0) ends at the origin.
  SetPositionAndRotation(point + r * (Position() - point), r * Rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 d = target - Position();
  if (glm::length(d) < Epsilon) return;
  SetRotation(LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // World values depend on the old parent, so they are read before the transform is unlinked.
  const Vec3 p = Position();
  const Quat q = Rotation();
  const Vec3 s = LossyScale();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The whole subtree's count moves along: with 2 links in it, each old ancestor loses 2 and
    // each new one gains 2.
    for (Transform* t = _parent; t; t = t->_parent) t->_linkedBelow -= _linkedBelow;
  }
  _parent = parent;
  if (_parent) {
    _parent->_children.push_back(this);
    for (Transform* t = _parent; t; t = t->_parent) t->_linkedBelow += _linkedBelow;
  }
  if (worldPositionStays) {
    const Vec3 ps = _parent ? _parent->LossyScale() : Vec3{1.0f};
    // Scale is divided per axis: world 6 under a parent scale of 2 gives local 3. An axis where
    // the parent's scale is 0 takes the world value instead of dividing by zero.
    _localScale = Vec3{ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
    SetWorldPose(p, q, true);
  } else {
    _dirty = false;
    MarkDirty(true);
  }
  if (Scene* sc = scene()) sc->RefreshActivity(gameObject());
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : _children) {
    if (c->gameObject().name == head) {
      if (slash == std::string_view::npos) return c;
      // When the rest of the path fails here, the next child of the same name is tried: "Arm/Hand"
      // is found under a second Arm if the first has no Hand.
      if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  const auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index counts positions after the removal: moving A to 2 in A, B, C gives B, C, A, and a
  // larger index is clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

// SetParent takes the child out of _children, which is what ends the loop and why it does not
// iterate over the list. The children keep their world poses.
void Transform::DetachChildren() {
  while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

}  // namespace engine
