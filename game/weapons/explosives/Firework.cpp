/*
 * Launches a rocket at the pointer's x, moves it straight up each frame and bursts it above a
 * random height. Initialise draws that height, FireWeapon sets strengths and position, and Update
 * climbs until it hands over to Burst, which ends in the pool. The climb sets the position
 * directly and uses no rigidbody.
 */
#include "game/weapons/explosives/Firework.h"

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/GfxEffect.h"
#include "game/core/InputProcess.h"
#include "game/core/PoolManager.h"
#include "game/core/WeaponController.h"
#include "game/framework/Statistics/StatisticsController.h"

void Firework::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_explodePoint", _explodePoint);
}

void Firework::Awake() { _skyColour = engine::Color(2.0f, 0.0f, 0.0f, 1.0f); }

// The integer range leaves out its upper end, so the + 1 is what lets 27 be drawn.
void Firework::Initialise() { _explodePoint = static_cast<float>(engine::Random::Range(LowestBurst, HighestBurst + 1)); }

void Firework::StrengthsFor(const WeaponSettings& settings, float templateForce, float templateRadius, float& force,
                            float& radius) {
  force = templateForce;
  radius = templateRadius;
  if (!settings.FireworkSettings) return;
  force = settings.FireworkSettings->ExplosionForce;
  radius = settings.FireworkSettings->BlastRadius;
}

void Firework::FireWeapon(InputProcess& inputProcess) {
  StrengthsFor(Game::WeaponSettings, _explosionForce, _blastRadius, ExplosionForce, BlastRadius);
  // Written before ValidateWeaponsUsed, so the key is in place when that runs.
  engine::KeyValueStore::SetInt(gameObject().name, 1);
  if (WeaponController* weapons = WeaponController::Instance.Get()) weapons->ValidateWeaponsUsed();
  // Without a camera the rocket keeps the x it already has.
  float x = transform().Position().x;
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    x = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}).x;
  }
  transform().SetPosition({x, LaunchHeight, 0.0f});
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void Firework::Update() {
  engine::Transform& t = transform();
  engine::Vec3 p = t.Position();
  // From height 10 at 12 units per second, a burst height of 20 is reached in about 0.83 s and 27
  // in about 1.42 s. The last step may overshoot by up to one frame's climb.
  if (p.y <= _explodePoint) {
    p.y += RiseSpeed * engine::Time::DeltaTime();
    t.SetPosition(p);
    return;
  }
  Burst();
}

void Firework::Burst() {
  const engine::Vec3 position = transform().Position();
  SetSkyColour();
  if (GfxEffect* effect = BlastPsTemplate(); effect && PoolManager::Instance)
    PoolManager::Instance->NewObject(*effect, position, engine::QuatIdentity);
  // A force under 0.01 skips only the blast; sky, effect, sound and count still happen.
  if (ExplosionForce >= 0.01f) Blast(position);
  if (AudioController* audio = AudioController::Controller.Get(); audio && _explosion) audio->PlaySound(_explosion);
  engine::RunStats::Add("fireworks_burst", 1.0);
  Recycle();
}
