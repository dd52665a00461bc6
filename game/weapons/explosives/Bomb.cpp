/*
 * Works out the arc that carries a bomb from its start to the chosen point, launches it as a
 * physics body and turns its first counting contact into a blast. FireWeapon picks the strengths,
 * lets the base firing set _targetPosition through the 2D or 3D hook, then places the bomb and
 * launches it. From there Update and the collision callback decide how it ends, in Detonate or in
 * Lose. Both test and clear _alive, so one flight ends once, and both finish with Recycle.
 * Initialise has to run before the next flight, since it sets _alive again and resets the timers.
 */
#include "game/weapons/explosives/Bomb.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Strings.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/GfxEffect.h"
#include "game/core/InputProcess.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/core/ProjectileDropPosition.h"
#include "game/core/ShakeManager.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/SkyChanger.h"
#include "game/terrain/TerrainModify.h"
#include "game/terrain/WaterDeform.h"
#include "game/core/WeaponMenu.h"

namespace {

/// Height above the target from which a straight-down bomb starts.
constexpr float FallDirectHeight = 20.0f;
/// The splash of a bomb entering water.
constexpr float SplashIntensity = 50.0f;
constexpr float SplashRange = 3.0f;
/// Seconds of nuke sky one nuke adds.
constexpr float NukeSkySeconds = 20.0f;

}  // namespace

// The still time, the age and the trail's parent are not passed to the visitor; Initialise and
// Awake set them.
void Bomb::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("ProjectileSpeed", ProjectileSpeed);
  v("_projectileSpeed", _projectileSpeed);
  v("_changeSky", _changeSky);
  v("_fallDirectY", _fallDirectY);
  v("_shakeAmount", _shakeAmount);
  v("_meteor", _meteor);
  v("_trail", _trail);
  v("_targetPosition", _targetPosition);
  v("_alive", _alive);
}

// Apart from case the name must match in full: "nuke" finds its record, "Nuke 2" keeps the
// template values. The braced returns rely on the field order force, radius, speed.
Bomb::Strengths Bomb::StrengthsFor(const std::string& name, const WeaponSettings& settings,
                                   const Strengths& templateValues) {
  Strengths s = templateValues;
  if (engine::EqualsIgnoringCase(name, "Nuke")) {
    if (!settings.NukeSettings) return s;
    return {settings.NukeSettings->ExplosionForce, settings.NukeSettings->BlastRadius,
            settings.NukeSettings->ProjectileSpeed};
  }
  if (engine::EqualsIgnoringCase(name, "Bomb")) {
    if (!settings.BombSettings) return s;
    return {settings.BombSettings->ExplosionForce, settings.BombSettings->BlastRadius,
            settings.BombSettings->ProjectileSpeed};
  }
  if (engine::EqualsIgnoringCase(name, "Meteor")) {
    if (!settings.MeteorSettings) return s;
    // Only force and radius come from the record; a meteor keeps the template's projectile speed.
    s.ExplosionForce = settings.MeteorSettings->ExplosionForce;
    s.BlastRadius = settings.MeteorSettings->BlastRadius;
  }
  return s;
}

// Solves delta = v*t + gravity*t*t/2 for the flight time t at which v has length `speed`, then
// gets v from t. Example: speed 5, gravity (0, -10, 0), delta (2.4, 0, 0) gives a = 25, b = 100,
// discriminant 625 - 576 = 49, t = sqrt(2 * (25 - 7) / 100) = 0.6 and v = (4, 3, 0). A target at
// the start itself gives zero velocity.
engine::Vec3 Bomb::LaunchVelocity(const engine::Vec3& delta, float speed, const engine::Vec3& gravity) {
  const float distance2 = glm::dot(delta, delta);
  if (distance2 < 1e-12f) return engine::Vec3{0.0f};
  const float b = glm::dot(gravity, gravity);
  // Without gravity the straight line is the path.
  if (b < 1e-12f) return delta * (speed / std::sqrt(distance2));
  const float a = speed * speed + glm::dot(delta, gravity);
  engine::Vec3 aim = delta;
  float aimA = a;
  // Squaring loses the sign of a, so a negative a needs its own test; it would otherwise pass as
  // reachable.
  if (a <= 0.0f || a * a < b * distance2) {
    // Out of reach (no real flight time): aim at the farthest point the speed reaches on
    // the line to the target, where the two paths meet; it lands closest along that line.
    const float distance = std::sqrt(distance2);
    const engine::Vec3 direction = delta / distance;
    // This is the distance at which the discriminant becomes zero. With speed 5 and gravity 10, a
    // level target 5 away is cut to 25 / 10 = 2.5, which gives a launch at 45 degrees.
    const float reach = speed * speed / (std::sqrt(b) - glm::dot(direction, gravity));
    aim = direction * reach;
    aimA = speed * speed + glm::dot(aim, gravity);
  }
  // At the limit of reach the exact value is zero and rounding can push it below; the clamp keeps
  // the square root from giving NaN.
  const float discriminant = std::max(aimA * aimA - b * glm::dot(aim, aim), 0.0f);
  // Subtracting the root picks the shorter flight, the flatter path; adding it would give the high
  // lob (0.8 s instead of 0.6 in the example above).
  const float t = std::sqrt(2.0f * (aimA - std::sqrt(discriminant)) / b);
  // Zero speed, or a very near target whose terms cancel in float, gives t = 0; the straight line
  // avoids dividing by it.
  if (t < 1e-6f) return delta * (speed / std::sqrt(distance2));
  return aim / t - gravity * (t * 0.5f);
}

engine::Rigidbody* Bomb::Body() const { return gameObject().GetComponent<engine::Rigidbody>(); }

void Bomb::Awake() {
  _particleSystems.clear();
  for (engine::ParticleSystem* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    _particleSystems.emplace_back(ps);
  // Must be noted while the trail still hangs on the meteor, because Detonate detaches it and
  // Initialise needs the way back.
  if (_meteor && _trail) _originalTrailParent = _trail->transform().Parent();
  _skyColour = engine::Color(2.0f, 1.0f, 0.0f, 1.0f);
}

void Bomb::FireWeapon(InputProcess& inputProcess) {
  gameObject().tag = "Missile";
  const Strengths s = StrengthsFor(gameObject().name, Game::WeaponSettings,
                                   {_explosionForce, _blastRadius, _projectileSpeed});
  ExplosionForce = s.ExplosionForce;
  BlastRadius = s.BlastRadius;
  ProjectileSpeed = s.ProjectileSpeed;

  // Has to come before the placing below, which reads the _targetPosition set by the firing hooks.
  FireWeaponBase::FireWeapon(inputProcess);

  engine::Transform& t = transform();
  if (ProjectileDropPosition* drop = ProjectileDropPosition::Instance.Get()) t.SetPosition(drop->transform().Position());
  // Overrides the drop point. The start must be final before FireProjectile, which aims from the
  // current position.
  if (_fallDirectY) t.SetPosition(_targetPosition + t.Up() * FallDirectHeight);
  FireProjectile();

  if (_meteor) {
    t.SetRotation(engine::Random::Rotation());
    if (engine::Rigidbody* body = Body()) {
      const float x = static_cast<float>(engine::Random::Range(-5, 5));
      const float y = static_cast<float>(engine::Random::Range(-5, 5));
      const float z = static_cast<float>(engine::Random::Range(-5, 5));
      body->AddTorque({x, y, z}, engine::ForceMode::Force);
    }
  }
}

void Bomb::FireWeapon2D_(InputProcess& inputProcess) {
  if (Game* game = Game::Instance.Get()) game->BombFired = true;
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    // The 2D target lies in the z = 0 plane, whatever depth the conversion returned.
    world.z = 0.0f;
    _targetPosition = world;
    if (auto* menu = dynamic_cast<WeaponMenu*>(inputProcess._menu.Get())) menu->ShowTarget(_targetPosition);
  }
}

void Bomb::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  if (!inputProcess.Raycast3D(hit)) return;
  _targetPosition = hit.point;
  if (auto* menu = dynamic_cast<WeaponMenu*>(inputProcess._menu.Get())) menu->ShowTarget(_targetPosition);
}

void Bomb::FireProjectile() {
  engine::Rigidbody* body = Body();
  if (!body) return;
  const engine::Vec3 v = GetVelocityToTarget(_targetPosition, transform().Position());
  // LaunchVelocity knows no drag, so any left on the body would make the bomb fall short.
  body->SetDrag(0.0f);
  // VelocityChange ignores mass, so a heavy nuke and a light bomb fly the same arc at the same
  // speed. It adds to the velocity the body already has, so the arc holds for a body at rest.
  body->AddForce(v, engine::ForceMode::VelocityChange);
}

engine::Vec3 Bomb::GetVelocityToTarget(const engine::Vec3& target, const engine::Vec3& startPos) const {
  return LaunchVelocity(target - startPos, ProjectileSpeed, engine::Physics::Gravity());
}

void Bomb::Detonate() {
  if (!_alive) return;
  if (Game* game = Game::Instance.Get()) game->BombFired = false;
  // Cleared before the blast, so that a further contact cannot set off the same bomb twice.
  _alive = false;
  const engine::Vec3 position = transform().Position();

  if (AudioController* audio = AudioController::Controller.Get(); audio && _explosion) audio->PlaySound(_explosion);
  // A force under 0.01 skips the blast, while sound, effect, shake and count still happen.
  if (ExplosionForce >= 0.01f) Blast(position);
  if (GfxEffect* effect = BlastPsTemplate(); effect && PoolManager::Instance)
    PoolManager::Instance->NewObject(*effect, position, engine::QuatIdentity);
  TerrainModify* modify = TerrainModify::Instance.Get();
  if (_changeSky) {
    SkyChanger::_nukeSky = true;
    // Added rather than set: a second nuke with 15 seconds left makes it 35.
    SkyChanger::_nukeTimer += NukeSkySeconds;
    // The blast drops the coast's sea (held down until something stands in its water).
    if (WaterDeform::Instance) WaterDeform::_nuke = true;
    if (modify) modify->ClearWater(position, -ExplosionForce, BlastRadius);
  }
  ShakeManager::_shakeIntensity += _shakeAmount;
  // Let go before Recycle, keeping its place in the world, so the trail does not leave with the
  // bomb.
  if (engine::GameObject* trail = _trail.Get()) trail->transform().SetParent(nullptr, true);
  if (modify) {
    modify->DamageTerrain(position, ExplosionForce, BlastRadius);
    modify->DamageWater(position, ExplosionForce, BlastRadius);
  }
  using Orvane::Statistics::StatisticsController;
  // Counted at the explosion, so a bomb that ends in Lose adds nothing here.
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  // The run's figures show how many bombs went off (headless demos check it).
  engine::RunStats::Add("bombs_detonated", 1.0);
  Recycle();
}

void Bomb::Lose() {
  if (!_alive) return;
  if (Game* game = Game::Instance.Get()) game->BombFired = false;
  _alive = false;
  engine::RunStats::Add("bombs_lost", 1.0);
  Recycle();
}

void Bomb::Initialise() {
  _alive = true;
  _stillTime = 0.0f;
  _age = 0.0f;
  // The trail comes back with its local position zeroed, since it was left where the last meteor
  // exploded.
  if (_meteor && _trail && _originalTrailParent) {
    _trail->transform().SetParent(_originalTrailParent.Get(), false);
    _trail->transform().SetLocalPosition(engine::Vec3{0.0f});
  }
  PlayParticleEffects();
  // Back to the template's values; FireWeapon replaces them with those of the firing.
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
  ProjectileSpeed = _projectileSpeed;
}

void Bomb::PlayParticleEffects() {
  for (auto& ref : _particleSystems) {
    engine::ParticleSystem* ps = ref.Get();
    if (!ps) continue;
    // The list already holds the nested systems, so each is cleared and started without its
    // children.
    ps->Clear(false);
    ps->SetTime(0.0f);
    ps->Play(false);
  }
}

void Bomb::Update() {
  if (!_alive) return;
  // Knocked off the strip's edge a bomb falls for ever with nothing to touch; it would
  // never go back to the pool.
  if (transform().Position().y < LostHeight) {
    Lose();
    return;
  }
  if (!_meteor) return;
  _age += engine::Time::DeltaTime();
  // Bouncing on roofs, rubble or a turning wheel it may never find the ground or lie still.
  if (_age >= MeteorLifeSeconds) {
    Detonate();
    return;
  }
  // A single frame at or above the rest speed starts the two seconds anew. Without a body, rest
  // cannot be measured and the age limit above ends the flight.
  const engine::Rigidbody* body = Body();
  if (!body || glm::length(body->Velocity()) >= MeteorRestSpeed) {
    _stillTime = 0.0f;
    return;
  }
  // A meteor that never reaches the ground would stay out of the pool for good.
  _stillTime += engine::Time::DeltaTime();
  if (_stillTime >= MeteorRestSeconds) Detonate();
}

void Bomb::OnCollisionEnter(const engine::Collision& collision) {
  if (!_alive) return;
  // A meteor passes over contacts with other layers, or with no object, and flies on; other bombs
  // go off at whatever they hit.
  if (_meteor && (!collision.gameObject || collision.gameObject->Layer() != Layers::Ground)) return;
  Detonate();
}

// Entering a trigger makes a splash of fixed size, independent of the bomb's strengths, and does
// not detonate it.
void Bomb::OnTriggerEnter(engine::Collider&) {
  if (TerrainModify* modify = TerrainModify::Instance.Get())
    modify->DamageWater(transform().Position(), SplashIntensity, SplashRange);
}
