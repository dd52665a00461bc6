/*
 * Flies a timed strafing run. Firing places the jet and gives it its speed; from then on Update
 * advances a progress value from 0 to 1 that decides when the jet rolls, when it shoots and when
 * it goes back to the pool. A collision can end the run early, leaving a wreck and an effect
 * behind. The alive flag ties the two endings together: once a crash clears it, neither Update nor
 * a second contact does anything until Initialise sets it again.
 */
#include "game/weapons/aircraft/BomberPlaneA10.h"

#include "engine/audio/AudioSource.h"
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
#include "engine/scene/Scene.h"
#include "game/core/AudioController.h"
#include "game/core/GfxEffect.h"
#include "game/core/InputProcess.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Statistics/StatisticsController.h"

BomberPlaneA10::BomberPlaneA10() { _fireCoolDownTime = 4.0f; }

void BomberPlaneA10::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_planeObject", _planeObject);
  v("_bullet", _bullet);
  v("bulletSpawn", bulletSpawn);
  v("destroyedObject", destroyedObject);
  v("_wreckLife", _wreckLife);
  v("rb", rb);
  v("_audioSource", _audioSource);
  v("_startPos", _startPos);
  v("alive", alive);
  v("_transition", _transition);
  v("_shootWait", _shootWait);
}

void BomberPlaneA10::Awake() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  _audioSource = gameObject().GetComponent<engine::AudioSource>();
  _skyColour = engine::Color(2.0f, 1.0f, 0.0f, 1.0f);
  _lightIntensity = 0.1f;
  _maxIntensity = 10.0f;
}

// Clears what the last run left, since a recycled jet is used again: progress, shot timer, crash
// flag and the cannon sound's latch. The force and radius are taken afresh from the template's
// values.
void BomberPlaneA10::Initialise() {
  _transition = 0.0f;
  _shootWait = 0.0f;
  alive = true;
  _firing = false;
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
}

// Sets the transform and the rigidbody to the same pose. The velocity follows the nose, so callers
// that want a new heading must set the rotation first.
void BomberPlaneA10::Place(const engine::Vec3& position) {
  transform().SetPosition(position);
  _startPos = position;
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetPosition(position);
    body->SetRotation(transform().Rotation());
    body->SetVelocity(transform().Forward() * Speed);
    body->SetAngularVelocity(engine::Vec3{0.0f});
  }
}

void BomberPlaneA10::FireWeapon2D_(InputProcess& inputProcess) {
  engine::Vec3 p{0.0f};
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    p = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
  }
  // Nose down 35 degrees towards the left, banked: the dive starts up and to the right of
  // the tapped x, at a fixed height.
  transform().SetRotation(engine::Euler(35.0f, -90.0f, 24.5f));
  // Backs off 12 units along the nose, so the dive leads in towards the tapped x, and 12 units
  // against the jet's own up. Without a camera p stays zero and the run is laid around x = 0.
  engine::Vec3 start = engine::Vec3{p.x, 35.0f, p.z} - 12.0f * transform().Up() - 12.0f * transform().Forward();
  // Keeps the run in the z = 0 plane whatever depth the camera gave.
  start.z = 0.0f;
  Place(start);
  if (engine::AudioSource* source = _audioSource.Get()) source->Play();
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  engine::RunStats::Add("a10_runs", 1.0);
}

void BomberPlaneA10::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  // A tap that hits nothing leaves the jet unplaced and silent.
  if (!inputProcess.Raycast3D(hit)) return;
  Place(hit.point);
  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
}

void BomberPlaneA10::Update() {
  if (!alive) return;
  const float dt = engine::Time::DeltaTime();
  // Progress is a share of the run, not seconds: at 0.03 s a frame it grows by 0.01, so the run
  // takes 100 frames.
  _transition += dt / RunTime;
  // Lasts from 1.2 s to 2.4 s, about 102 degrees of turning at 85 degrees a second.
  if (_transition > TurnFrom && _transition < TurnTo) {
    // The world forward passed as an axis of its own frame: while banked this is a roll
    // mixed with a pull up and a turn towards the viewer, which is how it breaks away.
    transform().Rotate(transform().Forward(), TurnRate * dt, engine::Space::Self);
  }
  // The body is overwritten each frame, so gravity and knocks cannot build up and the jet keeps a
  // constant speed along its current nose.
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetRotation(transform().Rotation());
    body->SetVelocity(transform().Forward() * Speed);
    body->SetAngularVelocity(engine::Vec3{0.0f});
  }
  if (_transition > ShootFrom && _transition < ShootTo) {
    _shootWait -= dt;
    if (_shootWait <= 0.0f) {
      FireShell();
      // The wait is set anew rather than added to, so at most one shell leaves per frame. At 60
      // frames a second each frame outlasts the 0.01 s interval, giving about 45 shells over the
      // 0.75 s window.
      _shootWait = ShootInterval;
    }
  }
  if (_transition >= 1.0f) Recycle();
}

void BomberPlaneA10::FireShell() {
  const engine::GameObject* shellTemplate = _bullet.Get();
  const engine::GameObject* muzzle = bulletSpawn.Get();
  if (!shellTemplate || !muzzle) return;
  // The cannon sound covers the whole burst, so it starts with the first shell and not with later
  // ones.
  if (!_firing) {
    _firing = true;
    if (AudioController* audio = AudioController::Controller.Get(); audio && _cannonSound)
      audio->PlaySound(_cannonSound);
  }
  const engine::GameObject* plane = _planeObject.Get();
  const engine::Quat rotation = plane ? plane->transform().Rotation() : transform().Rotation();
  // Scatters the muzzle point by up to 0.1 units, so the shells do not all start from one spot.
  const engine::Vec3 at = muzzle->transform().Position() + engine::Random::InsideUnitSphere() / 10.0f;
  engine::GameObject& shell = gameObject().scene()->Instantiate(*shellTemplate, at, rotation);
  if (engine::Rigidbody* body = shell.GetComponent<engine::Rigidbody>()) {
    body->SetPosition(at);
    body->SetRotation(rotation);
    // The direction is off by at most 0.02 before scaling, which adds up to 1 m/s sideways to the
    // shell's 50.
    body->SetVelocity((rotation * engine::Vec3{0.0f, 0.0f, 1.0f} + engine::Random::InsideUnitSphere() / 50.0f) *
                      ShellSpeed);
  }
  // The shells leave through the jet's own hull.
  for (engine::Collider* mine : gameObject().GetComponentsInChildren<engine::Collider>(true))
    for (engine::Collider* its : shell.GetComponentsInChildren<engine::Collider>(true))
      engine::Physics::IgnoreCollision(*mine, *its);
  // Shells follow each other closely and would burst on touching, so the new one ignores the last
  // four. Entries that are empty or whose shell is gone are skipped.
  for (const engine::Ref<engine::GameObject>& recent : _recentShells)
    if (engine::GameObject* other = recent.Get())
      for (engine::Collider* mine : other->GetComponentsInChildren<engine::Collider>(true))
        for (engine::Collider* its : shell.GetComponentsInChildren<engine::Collider>(true))
          engine::Physics::IgnoreCollision(*mine, *its);
  // Overwrites the oldest entry; the index runs 0, 1, 2, 3 and back to 0.
  _recentShells[_nextShell] = &shell;
  _nextShell = (_nextShell + 1) % _recentShells.size();
  engine::RunStats::Add("a10_shells", 1.0);
}

void BomberPlaneA10::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) Crash(*collision.gameObject);
}

void BomberPlaneA10::Crash(const engine::GameObject& other) {
  if (!alive) return;
  // Cleared before anything else, so several contacts in one crash leave one wreck and one effect.
  alive = false;
  // Read before the jet is recycled, so the wreck's pieces carry on with the motion the jet had at
  // impact.
  const engine::Vec3 velocity = rb.Get() ? rb.Get()->Velocity() : transform().Forward() * Speed;
  if (const engine::GameObject* wreckTemplate = destroyedObject.Get()) {
    engine::GameObject& wreck =
        gameObject().scene()->Instantiate(*wreckTemplate, transform().Position(), transform().Rotation());
    for (engine::Rigidbody* body : wreck.GetComponentsInChildren<engine::Rigidbody>()) body->SetVelocity(velocity);
    gameObject().scene()->Destroy(wreck, _wreckLife);
  }
  if (AudioController* audio = AudioController::Controller.Get(); audio && _explosion) audio->PlaySound(_explosion);
  if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
  if (GfxEffect* effect = _blastPsTemplate.Get())
    if (PoolManager* pool = PoolManager::Instance.Get())
      if (GfxEffect* shown = pool->NewObject(*effect, transform().Position(), engine::QuatIdentity))
        shown->transform().SetLocalScale(engine::Vec3{BlastRadius / 100.0f});
  engine::RunStats::Add("a10_crashed", 1.0);
  // Judged by the layer of what was touched, so hitting a building does not count.
  if (other.Layer() == Layers::Ground) {
    engine::RunStats::Add("a10_kamikaze", 1.0);
    if (auto* achievements = Orvane::Achievements::AchievementsController::controller())
      achievements->FindAndUnlockAchievement(1, Orvane::Achievements::AchievementType::KAMIKAZE);
  }
  Recycle();
}
