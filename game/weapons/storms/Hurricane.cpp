/*
 * Blows random gusts through the city for a set time, then returns itself to the pool. Firing
 * picks the strength, and a successful placement sets `_blowing`; without that flag FireWeapon
 * recycles at once and FixedUpdate does nothing. FixedUpdate keeps one clock for the whole storm
 * and one for the gap between gusts, and a gust goes through FindBlocks to Addforce. Initialise
 * has to zero the storm clock before a reuse, or the new storm would count as already over.
 */
#include "game/weapons/storms/Hurricane.h"

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/InputProcess.h"
#include "game/framework/Statistics/StatisticsController.h"

namespace {

/// Gusts strike within this many units either side of the storm's x: -20 to 19.
constexpr int GustSpread = 20;
/// The storm is calm for its first second.
constexpr float CalmStart = 1.0f;

}  // namespace

void Hurricane::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("Force", Force);
  v("_effectRadius", _effectRadius);
  v("_effectLayerMask", _effectLayerMask);
  v("_force", _force);
  v("_length", _length);
  v("_destroyDistance", _destroyDistance);
  v("_particles", _particles);
  v("_playTime", _playTime);
  v("_blowDelay", _blowDelay);
  v("_currentDelay", _currentDelay);
  v("_attackPoint", _attackPoint);
  v("_blowing", _blowing);
}

void Hurricane::Initialise() {
  _playTime = 0.0f;
  _currentDelay = 0.0f;
  _blowing = false;
}

void Hurricane::FireWeapon(InputProcess& inputProcess) {
  // A missing record (no menu to fill it) leaves the template's strength.
  const auto& record = Game::WeaponSettings.HurricaneSettings;
  Force = record ? record->Force : _force;
  FireWeaponBase::FireWeapon(inputProcess);
  // Not placed (the press went to the interface, or the 3D ray found nothing): no storm.
  if (!_blowing) {
    Recycle();
    return;
  }
  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
}

void Hurricane::FireWeapon2D_(InputProcess&) {
  transform().SetPosition(StormPosition);
  _blowing = true;
  if (engine::ParticleSystem* particles = _particles.Get()) particles->Play();
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void Hurricane::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  if (!inputProcess.Raycast3D(hit)) return;
  // The storm covers the whole city; the touched point only decides that it blows.
  transform().SetPosition(StormPosition);
  _blowing = true;
  if (engine::ParticleSystem* particles = _particles.Get()) particles->Play();
}

void Hurricane::FixedUpdate() {
  if (!_blowing) return;
  const float t = engine::Time::FixedDeltaTime();
  _playTime += t;
  _currentDelay -= t;
  // The gap clock also runs during the calm, so it is already below zero when the first second
  // ends and the first gust comes at once. With the default gap of 0.2 and length of 5 seconds,
  // about 20 gusts fit into the 4 seconds left.
  if (_currentDelay <= 0.0f && _playTime > CalmStart && _playTime < _length) {
    FindBlocks();
    _currentDelay = _blowDelay;
  }
  if (_playTime > _length) {
    if (engine::ParticleSystem* particles = _particles.Get()) particles->Stop();
    // From here on FixedUpdate returns early, so Recycle is called once per storm.
    _blowing = false;
    Recycle();
  }
}

void Hurricane::FindBlocks() {
  const int r = engine::Random::Range(-GustSpread, GustSpread);
  _attackPoint = transform().Position() + engine::Vec3{static_cast<float>(r), 0.0f, 0.0f};
  // The hits are read from the shared PhysicsUtility::colliders, of which only the first `count`
  // entries belong to this query. With the default radius of 3, gusts reach from x = -23 to 22.
  const int count = PhysicsUtility::OverlapSphere(_attackPoint, _effectRadius, _effectLayerMask);
  for (int i = 0; i < count; ++i)
    if (engine::Collider* collider = PhysicsUtility::colliders[static_cast<size_t>(i)]) Addforce(*collider);
  engine::RunStats::Add("hurricane_gusts", 1.0);
  engine::RunStats::Add("hurricane_blown", count);
}

// Colliders without a body are left alone. Acceleration mode ignores mass, so light and heavy
// pieces speed up alike; a body with two colliders in the sphere is pushed twice.
void Hurricane::Addforce(engine::Collider& collider) {
  if (engine::Rigidbody* body = collider.AttachedRigidbody())
    body->AddForce({Force, 0.0f, 0.0f}, engine::ForceMode::Acceleration);
}
