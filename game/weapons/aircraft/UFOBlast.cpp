/*
 * Drops a bolt and explodes it on first contact. `Initialise` readies a reused bolt,
 * `OnCollisionEnter` picks the point, and `Explode` does the rest; `_alive` lets one explosion
 * through per run.
 */
#include "game/weapons/aircraft/UFOBlast.h"

#include "engine/base/RunStats.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AudioController.h"
#include "game/core/GfxEffect.h"
#include "game/core/PoolManager.h"
#include "game/core/ShakeManager.h"

void UFOBlast::Fields(engine::FieldVisitor& v) {
  AmmoWeaponBase::Fields(v);
  v("_shakeAmount", _shakeAmount);
  v("_alive", _alive);
  v("_rb", _rb);
}

void UFOBlast::Initialise() {
  _alive = true;
  // Looked up only when the reference is empty, then kept for later runs.
  if (!_rb.Get()) _rb = gameObject().GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = _rb.Get()) body->SetVelocity({0.0f, -FallSpeed, 0.0f});
  // Restores the bolt's own values, since `UFO::Fire` may have overwritten them on this copy in an
  // earlier run.
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
}

void UFOBlast::OnCollisionEnter(const engine::Collision& collision) {
  if (!_alive) return;
  // Without contact points the bolt's own position stands in.
  Explode(collision.ContactCount() > 0 ? collision.GetContact(0).point : transform().Position());
}

void UFOBlast::Explode(const engine::Vec3& at) {
  if (!_alive) return;
  _alive = false;
  if (AudioController* audio = AudioController::Controller.Get(); audio && _explosion) audio->PlaySound(_explosion);
  // A force customised down to 0 skips the blast, but sound, effect and shake still happen.
  if (ExplosionForce >= 0.01f) Blast(at);
  if (GfxEffect* effect = _blastPsTemplate.Get())
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*effect, transform().Position(), engine::QuatIdentity);
  // Added to a shared total, so explosions close together shake harder.
  ShakeManager::_shakeIntensity += _shakeAmount;
  engine::RunStats::Add("ufo_bolt_blasts", 1.0);
  Recycle();
}
