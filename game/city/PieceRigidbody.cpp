/*
 * Tells when a displaced piece has settled and takes its body out of the simulation. Awake
 * switches the body to continuous collision, IsRestingAfterMoved only reads state and can be
 * polled, and RemoveFromPhysics deletes the body and clears the reference, after which the query
 * answers false.
 */
#include "game/city/PieceRigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

bool PieceRigidbody::IsRestingAfterMoved() const {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return false;
  // Sleep or a long enough rest will do: an awake body at rest for 0.5 s passes the default hold
  // of 0.4 s, one at 0.3 s does not.
  if (!body->IsSleeping() && body->RestingSeconds() < _restHoldSeconds) return false;
  const engine::Quat now = transform().Rotation();
  // A quaternion and its negative are the same rotation, so the absolute value picks the shorter
  // turn.
  float d = std::fabs(glm::dot(_originalRot, now));
  // Rounding can push the dot product just above 1, where acos would return NaN.
  d = std::min(d, 1.0f);
  // The turn is twice the arc cosine: d = 0.966 gives about 30 degrees, past the default margin of
  // 20.
  const float angle = d > 0.999999f ? 0.0f : glm::degrees(2.0f * std::acos(d));
  return angle > _errorMarginBeforeMerge;
}

void PieceRigidbody::RemoveFromPhysics() {
  engine::Scene* s = gameObject().scene();
  if (engine::Rigidbody* body = _rigidbody.Get(); body && s) s->Destroy(*body);
  _rigidbody.Reset();
}

void PieceRigidbody::Awake() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) body = gameObject().GetComponent<engine::Rigidbody>();
  if (body) body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
}

void PieceRigidbody::OnBecameInvisible() {
  if (engine::Scene* s = gameObject().scene()) s->Destroy(gameObject());
}

void PieceRigidbody::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_errorMarginBeforeMerge", _errorMarginBeforeMerge);
  v("_rigidbody", _rigidbody);
  v("_originalRot", _originalRot);
  v("_restHoldSeconds", _restHoldSeconds);
}
