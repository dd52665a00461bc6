/*
 * Breaks a prop when a collision is fast enough. OnCollisionEnter is the single path: it marks the
 * prop broken, spawns the effect, lets Explode push nearby bodies, counts the break and finally
 * has the scene destroy the prop.
 */
#include "game/core/PhysicsObject.h"

#include "engine/base/RunStats.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/city/PhysicsUtility.h"

void PhysicsObject::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_destructionForceRequired", _destructionForceRequired);
  v("_destroyEffect", _destroyEffect);
  v("_destroyEffectLife", _destroyEffectLife);
  v("_explosionForce", _explosionForce);
  v("_blastRadius", _blastRadius);
  v("_blastHitLayerMask", _blastHitLayerMask);
  v("_rb", _rb);
  v("_collider", _collider);
}

void PhysicsObject::Awake() {
  _rb = gameObject().GetComponent<engine::Rigidbody>();
  _collider = gameObject().GetComponent<engine::Collider>();
}

void PhysicsObject::OnCollisionEnter(const engine::Collision& collision) {
  // The comparison is strict: with the default of 20, a hit at exactly 20 m/s leaves the prop
  // whole.
  if (_broken || glm::length(collision.relativeVelocity) <= _destructionForceRequired) return;
  _broken = true;
  engine::Scene& world = *scene();
  if (const engine::GameObject* effect = _destroyEffect.Get()) {
    engine::GameObject& copy = world.Instantiate(*effect, transform().Position(), transform().Rotation());
    if (_destroyEffectLife > 0.0f) world.Destroy(copy, _destroyEffectLife);
  }
  // The blast starts at the first contact point; a collision without contacts falls back to the
  // prop's own position.
  if (_explosionForce > 0.0f)
    Explode(collision.ContactCount() > 0 ? collision.GetContact(0).point : transform().Position());
  engine::RunStats::Add("props_broken", 1.0);
  world.Destroy(gameObject());
}

void PhysicsObject::Explode(const engine::Vec3& blastPosition) {
  const int count = PhysicsUtility::OverlapSphere(blastPosition, _blastRadius, _blastHitLayerMask);
  for (int i = 0; i < count; ++i) {
    // OverlapSphere leaves its hits in a shared array, so only the first count entries belong to
    // this blast.
    engine::Collider* collider = PhysicsUtility::colliders[static_cast<size_t>(i)];
    engine::Rigidbody* body = collider ? collider->AttachedRigidbody() : nullptr;
    if (body) body->AddExplosionForce(_explosionForce, blastPosition, _blastRadius, 0.0f, engine::ForceMode::Impulse);
  }
}
