/*
 * Moves a road car, flying car or boat in each physics step and turns knocks into damage until the
 * vehicle explodes. Awake records the template's hit points and axis locks, and Initialise puts
 * them back for another run. FixedUpdate then either floats the vehicle or drives it, until an
 * impact stops the driving. OnCollisionEnter feeds hard knocks to Impact, which calls Destroy once
 * the hit points run out. The _exploded flag keeps that last step from running twice before the
 * next Initialise.
 */
#include "game/traffic/Car.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/core/ShakeManager.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/TerrainWater.h"
#include "game/traffic/CarManager.h"
#include "game/ui/UIScoreHotSpotManager.h"
#include "engine/base/RunStats.h"

void Car::Fields(engine::FieldVisitor& v) {
  WeaponBase::Fields(v);
  v("_shakeAmount", _shakeAmount);
  v("_hp", _hp);
  v("_flyingCar", _flyingCar);
  v("_boat", _boat);
  v("_wheels", _wheels);
  v("_boatFloaters", _boatFloaters);
  v("vehicleChunks", vehicleChunks);
  v("_groundLayer", _groundLayer);
  v("_rb", _rb);
  v("_manager", _manager);
  v("_originalHp", _originalHp);
  v("_carImpacted", _carImpacted);
  v("water", water);
}

void Car::Awake() {
  _rb = gameObject().GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = _rb.Get()) {
    // A lower centre of mass keeps the car on its wheels (and a boat upright).
    body->SetCenterOfMass(body->CenterOfMass() + engine::Vec3{0.0f, -0.2f, 0.0f});
    // Saved here because Destroy clears the locks on the body, and Initialise needs the template's
    // values to restore them.
    _constraints = body->Constraints();
  }
  _carImpacted = false;
  _originalHp = _hp;
  // A boat placed in the city never comes from the pool, so it takes its blast here.
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
  if (engine::Scene* world = scene()) water = world->FindObjectOfType<TerrainWater>();
}

// This and Spawn both write _hp, so whichever runs later decides the hit points the car sets off
// with.
void Car::Initialise() {
  _carImpacted = false;
  _exploded = false;
  _hp = _originalHp;
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
  engine::Rigidbody* body = _rb.Get();
  if (!body) return;
  // A car freed by its last explosion drives upright again.
  body->SetConstraints(_constraints);
  if (!_boat) body->SetVelocity(transform().Forward() * DriveSpeed);
  if (_flyingCar) body->SetUseGravity(false);
}

void Car::Spawn(CarManager* manager) {
  _manager = manager;
  _hp = 3.0f;
}

// The boat test comes first, so a boat keeps floating after an impact, while a car that was hit
// stops driving.
void Car::FixedUpdate() {
  if (_boat) {
    Float();
    return;
  }
  if (_carImpacted) return;
  Drive();
}

// Depth is measured from the vehicle's own origin, while the water height is read and the force
// applied at each floater. With the origin at y = 2 and water at 3, a floater gets 15 × 1 = 15 N
// upwards; uneven water therefore tilts the boat.
void Car::Float() {
  engine::Rigidbody* body = _rb.Get();
  const TerrainWater* sea = water.Get();
  if (!body || !sea) return;
  const float height = transform().Position().y;
  for (const engine::Vec3& floater : _boatFloaters) {
    const engine::Vec3 point = transform().TransformPoint(floater);
    const float waterHeight = sea->GetWaterHeight(point);
    if (height < waterHeight)
      body->AddForceAtPosition(engine::Vec3{0.0f, BuoyancyPerMetre * (waterHeight - height), 0.0f}, point);
  }
}

void Car::Drive() {
  if (engine::Rigidbody* body = _rb.Get()) {
    if (_flyingCar) {
      body->SetVelocity(transform().Forward() * DriveSpeed);
    } else {
      for (const engine::Ref<engine::WheelCollider>& wheel : _wheels)
        if (engine::WheelCollider* w = wheel.Get()) w->SetMotorTorque(MotorTorque);
    }
  }
  const CarManager* road = _manager.Get();
  if (!road) return;
  const engine::Transform* left = road->_leftSpawnNode.Get();
  const engine::Transform* right = road->_rightSpawnNode.Get();
  const float x = transform().Position().x;
  // The one-unit margin keeps a car spawned exactly on an end from being recycled at once: with
  // the left end at x = -20 it goes at -21. An end that isn't set is not checked.
  if ((left && x <= left->Position().x - 1.0f) || (right && x >= right->Position().x + 1.0f)) Recycle();
}

void Car::OnCollisionEnter(const engine::Collision& collision) {
  if (_flyingCar)
    if (engine::Rigidbody* body = _rb.Get()) body->SetUseGravity(true);
  const engine::GameObject* other = collision.gameObject;
  if (!other || other->Layer() == Layers::CarIgnored) return;
  const float speed = glm::length(collision.relativeVelocity);
  // This only empties the hit points; the explosion comes from Impact below. A knock at 7 m/s sets
  // 0, then Impact takes it to -1 and the car explodes. Against the ground layer it stays at 0
  // until the next Impact.
  if (speed > WreckingSpeed) _hp = 0.0f;
  if (speed > DentingSpeed && other->Layer() != _groundLayer) Impact(1.0f);
}

void Car::Impact(float damage) {
  // A wreck waiting for its return to the pool takes no more damage and explodes once.
  if (_exploded) return;
  CarImpacted();
  _hp -= damage;
  if (_hp <= 0.0f) Destroy();
}

void Car::CarImpacted() {
  if (_flyingCar)
    if (engine::Rigidbody* body = _rb.Get()) body->SetUseGravity(true);
  _carImpacted = true;
}

void Car::Destroy() {
  if (_exploded) return;
  // Set before the effects and the blast, so a call that comes back to this car meanwhile returns
  // at once.
  _exploded = true;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetCarsSmashed(StatisticsController::CarsSmashed() + 1);
  engine::RunStats::Add("cars_smashed", 1.0);
  // Copied now because the blast at the end still needs the place after the car has been recycled
  // or destroyed.
  const engine::Vec3 position = transform().Position();
  UIScoreHotSpotManager::CarSmashed(position);
  const engine::Quat rotation = transform().Rotation();
  if (GfxEffect* effect = BlastPsTemplate(); effect && PoolManager::Instance)
    PoolManager::Instance->NewObject(*effect, position, rotation);
  ShakeManager::_shakeIntensity += _shakeAmount;
  if (AudioController* audio = AudioController::Controller.Get(); audio && _explosion) audio->PlaySound(_explosion);
  engine::Rigidbody* body = _rb.Get();
  if (const engine::GameObject* chunks = vehicleChunks.Get()) {
    engine::GameObject& wreck = scene()->Instantiate(*chunks, position, rotation, transform().Parent());
    // The wreck parts carry on at the car's speed, or start at rest when it has no body.
    const engine::Vec3 velocity = body ? body->Velocity() : engine::Vec3{0.0f};
    for (engine::Rigidbody* part : wreck.GetComponentsInChildren<engine::Rigidbody>()) part->SetVelocity(velocity);
    engine::RunStats::Add("car_wrecks", 1.0);
  }
  const bool blasts = Game::GameSettings.CarExplosionCauseDamage && ExplosionForce >= 0.01f;
  if (blasts) engine::RunStats::Add("car_blasts", 1.0);
  if (_boat) {
    scene()->Destroy(gameObject());
    if (blasts) Blast(position);
    return;
  }
  Recycle();
  if (CarManager* road = _manager.Get()) road->CarDestroyed();
  // Lets the body turn and move on all axes until Initialise restores the saved locks.
  if (body) body->SetConstraints(engine::RigidbodyConstraints::None);
  if (blasts) Blast(position);
}
