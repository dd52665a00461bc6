/*
 * Pulls loose bodies towards a point for a set time, then throws them out and recycles itself.
 * FireWeapon loads the strengths, lets the base class place the point and starts the countdown;
 * FixedUpdate then calls FindBlocks at intervals and, when the time is up,
 * ExplodeOutPulledInObjects. Bodies that reach the centre are made kinematic by the pull and
 * released by the burst, so the burst has to run before the weapon is recycled. `_placed` gates
 * both update methods, while Update only animates the core.
 */
#include "game/weapons/explosives/AntimatterExplosion.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/city/BuildingBlock.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/GfxEffect.h"
#include "game/core/InputProcess.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/framework/Statistics/StatisticsController.h"

namespace {
/// A body closer than this to the centre has no direction to be pulled in.
constexpr float NoDirection = 0.00001f;
/// The firing in the 3D view opens the point this far above what the ray met.
constexpr float AboveHit = 5.0f;
}  // namespace

void AntimatterExplosion::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("EffectRadius", EffectRadius);
  v("Force", Force);
  v("SuckedInDistance", SuckedInDistance);
  v("_effectRadius", _effectRadius);
  v("_effectLayerMask", _effectLayerMask);
  v("_force", _force);
  v("_length", _length);
  v("_suckedInDistance", _suckedInDistance);
  v("_destroyEffect", _destroyEffect);
  v("_countToApplyForce", _countToApplyForce);
  v("_particleSystem", _particleSystem);
}

AntimatterExplosion::Strengths AntimatterExplosion::StrengthsFor(const WeaponSettings& settings,
                                                                  const Strengths& templateValues) {
  // It is all or nothing: a record replaces all three values, and without one the template's three
  // are used together.
  if (!settings.AntimatterExplosionSettings) return templateValues;
  const auto& r = *settings.AntimatterExplosionSettings;
  return {r.EffectRadius, r.SuctionForce, r.ExplosionForce};
}

void AntimatterExplosion::Initialise() {
  _currentCount = 0.0f;
  _placed = false;
}

void AntimatterExplosion::FireWeapon(InputProcess& inputProcess) {
  const Strengths s = StrengthsFor(Game::WeaponSettings, {_effectRadius, _force, _explosionForce});
  EffectRadius = s.EffectRadius;
  Force = s.SuctionForce;
  ExplosionForce = s.ExplosionForce;
  // No record carries the catching distance; without the template's value only a body
  // exactly at the centre would ever be caught.
  SuckedInDistance = _suckedInDistance;
  // Kept because the camera is needed again at the end of the countdown, long after this call has
  // returned.
  _inputProcess = &inputProcess;
  _placed = false;
  FireWeaponBase::FireWeapon(inputProcess);
  // `_placed` was cleared just before the base call, so a true value here can only come from this
  // firing.
  if (!_placed) {
    // Refused over the interface: nothing was opened.
    Recycle();
    return;
  }
  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
  // Taken at firing time, so camera movement during the pull is undone when FixedUpdate writes
  // this position back.
  if (const engine::Camera* camera = inputProcess.Camera()) _originalPos = camera->transform().Position();
  _currentLength = _length;
}

void AntimatterExplosion::FireWeapon2D_(InputProcess& inputProcess) {
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    // The point is put in the plane z = 0, the same plane in which the final burst throws bodies.
    world.z = 0.0f;
    transform().SetPosition(world);
  }
  _placed = true;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void AntimatterExplosion::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  if (inputProcess.Raycast3D(hit)) transform().SetPosition(hit.point + engine::Vec3{0.0f, AboveHit, 0.0f});
  _placed = true;
}

void AntimatterExplosion::FixedUpdate() {
  if (!_placed) return;
  if (_currentLength <= 0.0f) {
    // Cleared first, so that neither update method acts on this copy again until it is fired anew.
    _placed = false;
    if (InputProcess* input = _inputProcess.Get())
      if (engine::Camera* camera = input->Camera()) camera->transform().SetPosition(_originalPos);
    ExplodeOutPulledInObjects();
    if (GfxEffect* effect = _destroyEffect.Get(); effect && PoolManager::Instance)
      PoolManager::Instance->NewObject(*effect, transform().Position(), engine::QuatIdentity);
    engine::RunStats::Add("antimatter_bursts", 1.0);
    Recycle();
    return;
  }
  const float t = engine::Time::FixedDeltaTime();
  _currentLength -= t;
  _currentCount += t;
  // With the default 5 seconds and an interval of 0.1 this makes roughly 50 pulls. The counter
  // restarts from zero rather than keeping the remainder, so a long step gives one pull and no
  // catching up.
  if (_currentCount >= _countToApplyForce) {
    FindBlocks();
    _currentCount = 0.0f;
  }
}

void AntimatterExplosion::Update() {
  // The dark core swells as the pull nears its end.
  if (!_placed || _length <= 0.0f) return;
  // The countdown can end slightly below zero; the max keeps progress from going past 1.
  const float progress = 1.0f - std::max(0.0f, _currentLength) / _length;
  const float pulse = 1.0f + 0.08f * std::sin(engine::Time::GameTime() * 14.0f);
  // Halfway through, the base size is 0.6 + 0.6 * 0.5 = 0.9, and the pulse varies that by 8
  // percent either way, a little over twice a second.
  for (engine::Transform* child : transform().Children())
    if (child->gameObject().name == "Core") child->SetLocalScale(engine::Vec3{(0.6f + 0.6f * progress) * pulse});
}

void AntimatterExplosion::FindBlocks() {
  const engine::Vec3 centre = transform().Position();
  const int count = PhysicsUtility::OverlapSphere(centre, EffectRadius, _effectLayerMask);
  int caught = 0;
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = PhysicsUtility::colliders[static_cast<size_t>(i)];
    if (!collider) continue;
    engine::GameObject& object = collider->gameObject();
    const float d = glm::distance(centre, object.transform().Position());
    // Storeys are handled here and never pulled or caught. One shatters when its distance is less
    // than `Force`: at 10, a storey 8 units away gives 1.25 and breaks, while one 12 units away
    // gives 0.83 and stands. The distance runs to the object's origin, so it may exceed the search
    // radius.
    if (object.Layer() == Layers::BuildingBlock) {
      if (BuildingBlock* block = object.GetComponent<BuildingBlock>(); block && Force / d > 1.0f)
        block->Shatter(engine::Random::Range(0, 3));
      continue;
    }
    engine::Rigidbody* body = FindBody(*collider);
    if (!body) continue;
    if (d <= SuckedInDistance) {
      // A body held since an earlier pull is already kinematic, so it is moved to the centre again
      // but not counted twice.
      if (!body->IsKinematic()) ++caught;
      object.transform().SetPosition(centre);
      // Forces no longer move a kinematic body, which is what holds it at the centre until the
      // burst.
      body->SetIsKinematic(true);
      continue;
    }
    const engine::Vec3 delta = centre - body->Position();
    const float length = glm::length(delta);
    const engine::Vec3 direction = length < NoDirection ? engine::Vec3{0.0f} : delta / length;
    // Acceleration mode leaves mass out, so light and heavy bodies are drawn in equally fast.
    body->AddForce(direction * Force, engine::ForceMode::Acceleration);
  }
  if (caught) engine::RunStats::Add("antimatter_caught", caught);
}

void AntimatterExplosion::ExplodeOutPulledInObjects() {
  // Twice the pull radius, so bodies the pull never reached are thrown as well.
  const int count = PhysicsUtility::OverlapSphere(transform().Position(), 2.0f * EffectRadius, _effectLayerMask);
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = PhysicsUtility::colliders[static_cast<size_t>(i)];
    if (!collider) continue;
    engine::Rigidbody* body = FindBody(*collider);
    if (!body) continue;
    // This must come before the push, since an impulse has no effect on a kinematic body.
    body->SetIsKinematic(false);
    // The direction is random and does not depend on where the body lies, so bodies held at one
    // point still scatter.
    engine::Vec2 d = engine::Random::InsideUnitCircle();
    const float length = glm::length(d);
    d = length < NoDirection ? engine::Vec2{0.0f} : d / length;
    // An impulse is divided by mass: an `ExplosionForce` of 100 gives 50, which changes the speed
    // of a body of mass 5 by 10.
    body->AddForce(engine::Vec3{d.x, d.y, 0.0f} * (ExplosionForce * 0.5f), engine::ForceMode::Impulse);
  }
}
