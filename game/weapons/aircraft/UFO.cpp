/*
 * Runs a saucer through glide, hover and departure. A fire method places the object and calls
 * `Initialise`, which puts the hull on its start marker; `FixedUpdate` then moves only the hull,
 * and `_shootTimer` picks the phase: above zero it approaches and hovers, after that it leaves.
 * `Fire` is called on every hover step and `_fired` limits it to one bolt. `UFOBlasted` can cut
 * the run short at any phase, and both endings go through `Recycle`.
 */
#include "game/weapons/aircraft/UFO.h"

#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/InputProcess.h"
#include "game/core/PoolManager.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/aircraft/UFOBlast.h"
#include "game/weapons/aircraft/UfoDestroyed.h"

void UFO::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_ufoMesh", _ufoMesh);
  v("_startPos", _startPos);
  v("_firePos", _firePos);
  v("_endPos", _endPos);
  v("_leftSpinner", _leftSpinner);
  v("_rightSpinner", _rightSpinner);
  v("_ufoBlast", _ufoBlast);
  v("_ufoDestroyedVisualEffect", _ufoDestroyedVisualEffect);
  v("_ufoDestroyedDebrisEffect", _ufoDestroyedDebrisEffect);
  v("_shootTimer", _shootTimer);
  v("_shootTimerMax", _shootTimerMax);
  v("_fired", _fired);
  v("_moveSpeed", _moveSpeed);
}

void UFO::Awake() {
  FireWeaponBase::Awake();
  // Lengthens the template's value by the hover time, so it must happen once per object and not
  // per run. With the defaults it becomes 0 + 1 = 1, and the bolt drops when the timer falls below
  // 0.5.
  _shootTimerMax = _shootTimerMax + _shootTimer;
  // Kept because `FixedUpdate` counts `_shootTimer` down; `Initialise` restores it for the next
  // run.
  _originalShootTimer = _shootTimer;
  if (engine::GameObject* s = _leftSpinner.Get()) _originalLeftSpinnerRotation = s->transform().LocalRotation();
  if (engine::GameObject* s = _rightSpinner.Get()) _originalRightSpinnerRotation = s->transform().LocalRotation();
}

// Undoes what the last run left behind: the hull's place, the timer, the departure speed and the
// spent bolt.
void UFO::Initialise() {
  _fired = false;
  _moveSpeed = 0.0f;
  _shootTimer = _originalShootTimer;
  engine::GameObject* hull = _ufoMesh.Get();
  if (hull && _startPos.Get()) {
    hull->transform().SetPosition(_startPos->transform().Position());
    hull->transform().SetRotation(_startPos->transform().Rotation());
  }
  if (engine::GameObject* s = _leftSpinner.Get()) s->transform().SetLocalRotation(_originalLeftSpinnerRotation);
  if (engine::GameObject* s = _rightSpinner.Get()) s->transform().SetLocalRotation(_originalRightSpinnerRotation);
}

void UFO::FireWeapon2D_(InputProcess& inputProcess) {
  engine::Vec3 p = transform().Position();
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    p = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
  }
  // Only the x of the tap is used; without a camera the saucer keeps its present x.
  transform().SetPosition({p.x, PlaceHeight, 0.0f});
  Initialise();  // the hull starts from its start marker, which moved with the saucer
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  engine::RunStats::Add("ufo_runs", 1.0);
}

void UFO::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  if (!inputProcess.Raycast3D(hit)) return;
  transform().SetPosition({hit.point.x, PlaceHeight, hit.point.z});
  // Must follow the move, because the hull is put at the start marker's world position.
  Initialise();
}

void UFO::FixedUpdate() {
  engine::GameObject* hull = _ufoMesh.Get();
  // Without a hull there is nothing to move, and the timer stands still too.
  if (!hull) return;
  const float dt = engine::Time::FixedDeltaTime();
  _spin1 += SpinSpeed * dt;
  _spin2 -= SpinSpeed * dt;
  if (engine::GameObject* s = _leftSpinner.Get())
    s->transform().SetLocalRotation(engine::AngleAxis(_spin1, {0.0f, 1.0f, 0.0f}));
  if (engine::GameObject* s = _rightSpinner.Get())
    s->transform().SetLocalRotation(engine::AngleAxis(_spin2, {0.0f, 1.0f, 0.0f}));

  engine::Transform& h = hull->transform();
  if (_shootTimer > 0.0f) {
    const engine::GameObject* fire = _firePos.Get();
    if (!fire) return;
    // The goal takes the hull's own x, so the glide changes height and depth but never drifts
    // sideways.
    const engine::Vec3 goal{h.Position().x, fire->transform().Position().y, fire->transform().Position().z};
    // Covers a fixed share of the remaining distance each step, so the hull slows as it nears.
    // With a 0.02 s step that is 4%, and 10 units shrink below `Arrived` in about 153 steps, or 3
    // s.
    h.SetPosition(engine::Lerp(h.Position(), goal, engine::Clamp01(2.0f * dt)));
    h.SetRotation(engine::Slerp(h.Rotation(), fire->transform().Rotation(), 2.0f * dt));
    if (glm::distance(h.Position(), goal) < Arrived) {
      // The timer runs only once the hull has arrived, so a longer glide does not shorten the
      // hover. It is lowered before `Fire`, which reads it.
      _shootTimer -= dt;
      // Closes the last gap, which the easing alone would only keep shrinking.
      h.SetPosition(goal);
      Fire();
    }
    return;
  }
  const engine::GameObject* end = _endPos.Get();
  // With no end marker the run ends as soon as the hover is over.
  if (!end) {
    Recycle();
    return;
  }
  h.SetPosition(engine::Lerp(h.Position(), end->transform().Position(), engine::Clamp01(dt * _moveSpeed)));
  h.SetRotation(engine::Slerp(h.Rotation(), end->transform().Rotation(), dt * _moveSpeed));
  // Speeds up from rest: the first departing step moves nothing, and after about a second the
  // share levels off near one step length, 2% at 0.02 s.
  if (_moveSpeed < 1.0f) _moveSpeed += dt;
  if (glm::distance(h.Position(), end->transform().Position()) < Arrived) Recycle();
}

void UFO::Fire() {
  if (_fired || _shootTimer >= _shootTimerMax * 0.5f) return;
  const UFOBlast* bolt = _ufoBlast.Get();
  PoolManager* pool = PoolManager::Instance.Get();
  engine::GameObject* hull = _ufoMesh.Get();
  if (!bolt || !pool || !hull) return;
  if (AudioController* audio = AudioController::Controller.Get(); audio && _shootSound) audio->PlaySound(_shootSound);
  UFOBlast* copy = pool->NewObject(*bolt, hull->transform().Position(), engine::QuatIdentity);
  // Set before the null check, so a pool that returns nothing is not asked again in this run.
  _fired = true;
  if (!copy) return;
  // Written after the copy is made, because `UFOBlast::Initialise` sets both fields from the
  // bolt's own values. Without a record the bolt keeps those.
  if (const auto& record = Game::WeaponSettings.UFOSettings) {
    copy->ExplosionForce = record->ExplosionForce;
    copy->BlastRadius = record->BlastRadius;
  }
  // The bolt leaves through the hull without touching it.
  for (engine::Collider* mine : copy->gameObject().GetComponentsInChildren<engine::Collider>(true))
    for (engine::Collider* own : hull->GetComponentsInChildren<engine::Collider>(true))
      engine::Physics::IgnoreCollision(*mine, *own);
  engine::RunStats::Add("ufo_bolts", 1.0);
}

void UFO::UFOBlasted(const engine::Vec3& pos) {
  // Two hits can arrive close together; once the saucer is inactive, later ones do nothing.
  if (!gameObject().ActiveInHierarchy()) return;
  if (UfoDestroyed* wreck = _ufoDestroyedVisualEffect.Get())
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*wreck, pos, engine::QuatIdentity);
  if (const engine::GameObject* debris = _ufoDestroyedDebrisEffect.Get()) {
    engine::GameObject& copy = engine::Instantiate(*debris, pos, engine::QuatIdentity);
    // The debris is a plain copy and not pooled, so it needs its own removal after 4 s.
    gameObject().scene()->Destroy(copy, 4.0f);
  }
  if (AudioController* audio = AudioController::Controller.Get(); audio && _ufoDestroyedSoundEffect)
    audio->PlaySound(_ufoDestroyedSoundEffect);
  engine::RunStats::Add("ufo_destroyed", 1.0);
  Recycle();
}
