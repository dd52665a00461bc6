/*
 * Gives a cannon round one burst at most. Its start copies the template's blast values and
 * schedules its removal, and the first contact blasts, shows the effect and removes it sooner.
 */
#include "game/weapons/aircraft/CannonShell.h"

#include "engine/base/RunStats.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Scene.h"
#include "game/core/GfxEffect.h"
#include "game/core/PoolManager.h"

void CannonShell::Fields(engine::FieldVisitor& v) {
  WeaponBase::Fields(v);
  v("_life", _life);
  v("_alive", _alive);
}

void CannonShell::Start() {
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
  gameObject().scene()->Destroy(gameObject(), _life);
}

void CannonShell::OnCollisionEnter(const engine::Collision&) { Hit(); }

void CannonShell::Hit() {
  if (!_alive) return;
  // Set before the blast, so further contacts do not burst it twice.
  _alive = false;
  const engine::Vec3 at = transform().Position();
  // A force below 0.01 skips the blast but still shows the effect.
  if (ExplosionForce >= 0.01f) Blast(at);
  if (GfxEffect* effect = _blastPsTemplate.Get())
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*effect, at, engine::QuatIdentity);
  engine::RunStats::Add("a10_shell_hits", 1.0);
  gameObject().scene()->Destroy(gameObject());
}
