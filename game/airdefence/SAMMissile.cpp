/*
 * Steers a missile on the physics step and ends it in a single explosion. OnSpawn has to run on a
 * new copy first, since FixedUpdate does nothing before it. A collision or a lost target then
 * leads to DestroyMissile, where `_alive` keeps the effects and counters from happening twice.
 */
#include "game/airdefence/SAMMissile.h"

#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/core/AudioController.h"
#include "game/core/GfxEffect.h"
#include "game/core/PoolManager.h"
#include "game/core/ShakeManager.h"
#include "game/framework/Achievements/AchievementsController.h"

void SAMMissile::Fields(engine::FieldVisitor& v) {
  WeaponBase::Fields(v);
  v("_shakeAmount", _shakeAmount);
  v("target", target);
  v("rb", rb);
  v("_alive", _alive);
}

void SAMMissile::OnSpawn(engine::GameObject* newTarget) {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  target = newTarget;
  _spawned = true;
  // DestroyMissile tests ExplosionForce to decide on the blast, so it is filled in before the
  // flight starts.
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
}

engine::Vec3 SAMMissile::LeadPoint() const {
  const engine::GameObject* aim = target.Get();
  // With no target, a point one unit ahead keeps the present heading.
  if (!aim) return transform().Position() + transform().Forward();
  const engine::Vec3 at = aim->transform().Position();
  // A target 60 m away gives t = 2 s, so at 10 m/s it is led by 20 m. A target without a body
  // counts as standing still.
  const float t = glm::distance(at, transform().Position()) / LeadSpeed;
  const engine::Rigidbody* body = aim->GetComponent<engine::Rigidbody>();
  return at + t * (body ? body->Velocity() : engine::Vec3{0.0f});
}

void SAMMissile::FixedUpdate() {
  if (!_alive || !_spawned) return;
  const engine::GameObject* aim = target.Get();
  if (!aim || !aim->ActiveInHierarchy()) {
    DestroyMissile();
    return;
  }
  const float dt = engine::Time::FixedDeltaTime();
  const engine::Vec3 to = LeadPoint() - transform().Position();
  engine::Quat rotation = transform().Rotation();
  // A vector of almost no length cannot be normalised, so the missile keeps its rotation when it
  // is on the lead point.
  if (glm::dot(to, to) > 1e-8f)
    rotation = engine::RotateTowards(rotation, engine::LookRotation(glm::normalize(to)), TurnPerStep);
  transform().SetRotation(rotation);
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetRotation(rotation);
    // Replaces the velocity each step, so the missile flies where it points and earlier momentum
    // is lost. With a step of 0.02 s the speed is 0.02 * 1100 = 22 m/s.
    body->SetVelocity(transform().Forward() * dt * Thrust);
  }
}

void SAMMissile::OnCollisionEnter(const engine::Collision& collision) {
  if (!_alive) return;
  // The collider touched may be a child of the body's object, so both are searched for a weapon.
  engine::GameObject* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
  // A weapon's part (a saucer's hull under its UFO) counts as the weapon.
  const bool carriesWeapon = (other && other->GetComponentInParent<WeaponBase>()) ||
                             (collision.gameObject && collision.gameObject->GetComponentInParent<WeaponBase>());
  if (carriesWeapon) {
    if (auto* achievements = Orvane::Achievements::AchievementsController::controller())
      achievements->FindAndUnlockAchievement(1, Orvane::Achievements::AchievementType::DEFENDING_THE_SKIES);
    engine::RunStats::Add("sam_missiles_hit_weapons", 1.0);
  }
  DestroyMissile();
}

void SAMMissile::DestroyMissile() {
  if (!_alive) return;
  // Cleared before the blast, so a call that comes back here during it returns at the check above.
  _alive = false;
  const engine::Vec3 at = transform().Position();
  if (AudioController* audio = AudioController::Controller.Get(); audio && _explosion) audio->PlaySound(_explosion);
  if (ExplosionForce >= 0.01f) Blast(at);
  if (GfxEffect* effect = _blastPsTemplate.Get())
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*effect, at, engine::QuatIdentity);
  // Adds to a shared value, so explosions close together build up the shake.
  ShakeManager::_shakeIntensity += _shakeAmount;
  engine::RunStats::Add("sam_missiles_exploded", 1.0);
  gameObject().scene()->Destroy(gameObject());
}
