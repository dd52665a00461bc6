/*
 * Records the pose of each direct child piece when the wreck awakes; each initialisation puts the
 * pieces back and gives those with a rigid body a burst velocity. Poses and children are matched
 * by index, so the child order must stay as it was in Awake.
 */
#include "game/weapons/aircraft/UfoDestroyed.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

void UfoDestroyed::Fields(engine::FieldVisitor& v) {
  GfxEffect::Fields(v);
  v("_burstSpeed", _burstSpeed);
}

void UfoDestroyed::Awake() {
  GfxEffect::Awake();
  _ufoOriginalTransform.clear();
  for (engine::Transform* child : transform().Children()) {
    _ufoOriginalTransform.push_back(
        {child->Position(), child->LocalPosition(), child->Rotation(), child->LocalRotation()});
  }
}

void UfoDestroyed::Initialise() {
  GfxEffect::Initialise();
  const auto children = transform().Children();
  for (size_t i = 0; i < children.size() && i < _ufoOriginalTransform.size(); ++i) {
    engine::Transform& t = *children[i];
    const UfoOriginalSetup& o = _ufoOriginalTransform[i];
    t.SetPosition(o.Position);
    // Written after the world position, so the local pose decides where the piece ends up.
    t.SetLocalPosition(o.LocalPosition);
    t.SetRotation(o.Rotation);
    t.SetLocalRotation(o.LocalRotation);
    // The pieces fly apart from the saucer's centre.
    if (engine::Rigidbody* body = t.gameObject().GetComponent<engine::Rigidbody>()) {
      // Only the horizontal direction counts: a piece at local (3, 1, 4) gives (0.6, 0, 0.8) and,
      // at burst speed 5, leaves with (3, 4, 4). A piece on the vertical axis just goes up.
      engine::Vec3 out = o.LocalPosition;
      out.y = 0.0f;
      const float len = glm::length(out);
      out = len > 1e-4f ? out / len : engine::Vec3{0.0f};
      body->SetVelocity((out + engine::Vec3{0.0f, 0.8f, 0.0f}) * _burstSpeed);
      body->SetAngularVelocity(out * 4.0f + engine::Vec3{0.0f, 0.0f, 3.0f});
    }
  }
}
