#include "game/city/PieceRigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

bool PieceRigidbody::IsRestingAfterMoved() const {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body || !body->IsSleeping()) return false;
  const engine::Quat now = transform().Rotation();
  float d = std::fabs(glm::dot(_originalRot, now));
  d = std::min(d, 1.0f);
  const float angle = d > 0.999999f ? 0.0f : glm::degrees(2.0f * std::acos(d));
  return angle > _errorMarginBeforeMerge;
}

void PieceRigidbody::RemoveFromPhysics() {
  engine::Scene* s = gameObject().scene();
  if (engine::Rigidbody* body = _rigidbody.Get()) {
    if (s) s->DestroyImmediate(*body);
  }
  _rigidbody.Reset();
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) {
    if (s) s->DestroyImmediate(*collider);
  }
}

void PieceRigidbody::FixedUpdate() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body || body->IsSleeping()) return;
  const engine::Vec3 v = body->Velocity();
  const engine::Vec3 w = body->AngularVelocity();
  if (glm::dot(v, v) < _settleSpeed * _settleSpeed && glm::dot(w, w) < _settleSpin * _settleSpin) {
    body->SetVelocity(v * 0.8f);
    body->SetAngularVelocity(w * 0.8f);
  }
}

void PieceRigidbody::OnBecameInvisible() {
  if (engine::Scene* s = gameObject().scene()) s->Destroy(gameObject());
}

void PieceRigidbody::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_errorMarginBeforeMerge", _errorMarginBeforeMerge);
  v("_rigidbody", _rigidbody);
  v("_originalRot", _originalRot);
  v("_settleSpeed", _settleSpeed);
  v("_settleSpin", _settleSpin);
}
