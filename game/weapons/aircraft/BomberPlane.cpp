/*
 * Flies a bomber leftwards over a target and drops bombs on the way. A fire method stores the
 * target and calls `Launch`, which resets the run; from then on `FixedUpdate` steers, arms the
 * bombing and calls `DropBomb` each step until the bomber passes `ExitX` and is recycled. A
 * collision or particle hit leads to `DestroyObject` instead, which clears `alive` and so ends the
 * flight for good.
 */
#include "game/weapons/aircraft/BomberPlane.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/AudioController.h"
#include "game/core/InputProcess.h"
#include "game/core/PoolManager.h"
#include "game/framework/Statistics/StatisticsController.h"

BomberPlane::BomberPlane() { _fireCoolDownTime = 4.0f; }

void BomberPlane::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_speed", _speed);
  v("_spawnPos", _spawnPos);
  v("_propellors", _propellors);
  v("_bomb", _bomb);
  v("_bombAmount", _bombAmount);
  v("_bombCounter", _bombCounter);
  v("destroyedObject", destroyedObject);
  v("_wreckLife", _wreckLife);
  v("_targetPos", _targetPos);
  v("_dropBombs", _dropBombs);
  v("_currentBombAmount", _currentBombAmount);
  v("_currentBombCounter", _currentBombCounter);
  v("_rb", _rb);
  v("alive", alive);
}

void BomberPlane::Awake() {
  _rb = gameObject().GetComponent<engine::Rigidbody>();
  _skyColour = engine::Color(2.0f, 1.0f, 0.0f, 1.0f);
  _lightIntensity = 0.1f;
  _maxIntensity = 10.0f;
}

void BomberPlane::Initialise() { _dropBombs = false; }

// Starts a run from a clean state, since a pooled bomber still holds the bomb count, countdown and
// drop flag of its last flight. The yaw of -90 degrees turns forward (+z) to -x, the direction in
// which `ExitX` lies.
void BomberPlane::Launch(const engine::Vec3& at) {
  transform().SetPosition(at);
  transform().SetRotation(engine::Euler(0.0f, -90.0f, 0.0f));
  _currentBombAmount = _bombAmount;
  _currentBombCounter = _bombCounter;
  _dropBombs = false;
  // The body gets the same pose as the transform, so physics does not carry on from where the last
  // run ended.
  if (engine::Rigidbody* body = _rb.Get()) {
    body->SetPosition(transform().Position());
    body->SetRotation(transform().Rotation());
  }
}

// The target is the pointer's world position flattened to z = 0; without a camera it stays at the
// origin. `FixedUpdate` compares only its x.
void BomberPlane::FireWeapon2D_(InputProcess& inputProcess) {
  engine::Vec3 p{0.0f};
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    p = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
  }
  _targetPos = {p.x, p.y, 0.0f};
  Launch(_spawnPos);
  if (AudioController* audio = AudioController::Controller.Get(); audio && _engineSound) audio->PlaySound(_engineSound);
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  engine::RunStats::Add("bomber_runs", 1.0);
}

void BomberPlane::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  // A tap that hits nothing leaves the target and the bomber as they were.
  if (!inputProcess.Raycast3D(hit)) return;
  _targetPos = hit.point;
  Launch(hit.point);
}

void BomberPlane::FixedUpdate() {
  if (!alive) return;
  const float dt = engine::Time::FixedDeltaTime();
  // Rocks between -5 and +5 degrees, one full swing about every 3.14 s of game time.
  const float rock = 5.0f * std::sin(2.0f * engine::Time::GameTime());
  transform().SetRotation(engine::Euler(0.0f, -90.0f, rock));
  if (engine::Rigidbody* body = _rb.Get()) {
    body->SetRotation(transform().Rotation());
    // Set afresh each step, so the speed holds whatever physics did to the body in between. The
    // step length is a factor here, so changing the physics rate also changes the flying speed.
    body->SetVelocity(transform().Forward() * dt * _speed);
    body->SetAngularVelocity(engine::Vec3{0.0f});
  }
  // Multiplying on the right turns each propeller about its own z axis. The angle is per step and
  // not scaled by time.
  for (const auto& ref : _propellors)
    if (engine::GameObject* prop = ref.Get())
      prop->transform().SetLocalRotation(prop->transform().LocalRotation() *
                                         engine::AngleAxis(PropellerTurn, {0.0f, 0.0f, 1.0f}));
  // Arming and dropping are separate steps: the flag is set in one and the countdown begins in the
  // next. With the target at x = 0 bombing is armed once the bomber is left of x = 15; with the
  // target at x = 10 that already holds at the spawn x of 20.
  if (_dropBombs) {
    DropBomb();
  } else if (_targetPos.x > transform().Position().x - DropLead) {
    _dropBombs = true;
  }
  if (transform().Position().x < ExitX) Recycle();
}

// Runs each step once armed. With the default counters the bombs fall about 0.5, 0.8, 1.1, 1.4 and
// 1.7 s after arming, each rounded up to a whole physics step.
void BomberPlane::DropBomb() {
  _currentBombCounter -= engine::Time::FixedDeltaTime();
  if (_currentBombCounter > 0.0f || _currentBombAmount <= 0) return;
  const WeaponBase* bombTemplate = _bomb.Get();
  PoolManager* pool = PoolManager::Instance.Get();
  // Leaves before the count is touched, so the drop is tried again next step.
  if (!bombTemplate || !pool) return;
  // Taken from the template and not from the bomber, so the rocking does not tilt the bombs.
  const engine::Quat rotation = bombTemplate->transform().Rotation();
  WeaponBase* bomb = pool->NewObject(*bombTemplate, transform().Position(), rotation);
  // Spent before the null check: if the pool returns nothing, this bomb is skipped and the next
  // waits its full interval.
  --_currentBombAmount;
  _currentBombCounter = BombInterval;
  if (!bomb) return;
  engine::RunStats::Add("bomber_bombs", 1.0);
  if (engine::Rigidbody* body = bomb->gameObject().GetComponent<engine::Rigidbody>()) {
    // A reused bomb may still carry motion from its last fall; it is cleared before the push is
    // added.
    body->SetVelocity(engine::Vec3{0.0f});
    body->SetAngularVelocity(engine::Vec3{0.0f});
    body->AddForce((rotation * engine::Vec3{0.0f, 0.0f, 1.0f}) * 200.0f, engine::ForceMode::Force);
    body->SetDrag(0.5f);
  }
  // The bomb appears at the bomber's own position. Without this the overlap could count as a
  // collision, and `OnCollisionEnter` would wreck the bomber.
  for (engine::Collider* mine : gameObject().GetComponentsInChildren<engine::Collider>(true))
    for (engine::Collider* its : bomb->gameObject().GetComponentsInChildren<engine::Collider>(true))
      engine::Physics::IgnoreCollision(*mine, *its);
}

void BomberPlane::OnCollisionEnter(const engine::Collision&) { DestroyObject(); }

void BomberPlane::OnParticleCollision(engine::GameObject& other) {
  const engine::ParticleSystem* emitter = other.GetComponent<engine::ParticleSystem>();
  std::vector<engine::ParticleCollisionEvent> events;
  // The callback alone is not enough: the emitter must report at least one collision event with
  // this object.
  if (emitter && emitter->GetCollisionEvents(gameObject(), events) > 0) DestroyObject();
}

void BomberPlane::DestroyObject() {
  if (!alive) return;
  // Cleared before anything else, so several contacts in the same step make one wreck.
  alive = false;
  const float dt = engine::Time::FixedDeltaTime();
  if (const engine::GameObject* wreckTemplate = destroyedObject.Get()) {
    engine::GameObject& wreck = engine::Instantiate(*wreckTemplate, transform().Position(), transform().Rotation());
    for (engine::Rigidbody* body : wreck.GetComponentsInChildren<engine::Rigidbody>()) {
      // The pieces keep half the flying speed and each gets its own random spin.
      body->SetVelocity(transform().Forward() * dt * _speed * 0.5f);
      body->SetAngularVelocity(engine::Random::InsideUnitSphere());
    }
    gameObject().scene()->Destroy(wreck, _wreckLife);
  }
  engine::RunStats::Add("bomber_wrecked", 1.0);
  gameObject().scene()->Destroy(gameObject());
}
