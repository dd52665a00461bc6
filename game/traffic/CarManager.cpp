/*
 * Supplies one road with traffic. Start may fill the road at once, and FixedUpdate then runs two
 * separate count-downs, one for cars and one for planes. Cars from both the fill and the stream go
 * through TakeCar, which draws them from the pool and ties them to this manager, so that their
 * explosions come back as `carDestroyed` and finally stop the stream. Planes are instantiated
 * directly and are not affected by that count.
 */
#include "game/traffic/CarManager.h"

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/base/Time.h"
#include "game/core/PoolManager.h"
#include "game/traffic/Car.h"

namespace {

/// Where a car stands on the ground below `from`, or false when the ray finds none.
bool GroundBelow(const engine::Vec3& from, float length, engine::Vec3& point) {
  // Only the Ground layer counts and triggers are ignored, so the ray passes through other cars.
  // On a miss `point` is left as it was.
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, engine::Vec3{0.0f, -1.0f, 0.0f}, hit, length, engine::Physics::GetMask({"Ground"}),
                                engine::QueryTriggerInteraction::Ignore))
    return false;
  point = hit.point;
  return true;
}

}  // namespace

void CarManager::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_leftSpawnNode", _leftSpawnNode);
  v("_rightSpawnNode", _rightSpawnNode);
  v("_carObjects", _carObjects);
  v("_spawnMin", _spawnMin);
  v("_spawnMax", _spawnMax);
  v("_maxCars", _maxCars);
  v("_plane", _plane);
  v("_leftAirSpawnNode", _leftAirSpawnNode);
  v("_rightAirSpawnNode", _rightAirSpawnNode);
  v("_spawnAirMin", _spawnAirMin);
  v("_spawnAirMax", _spawnAirMax);
  v("_raycastSpawn", _raycastSpawn);
  v("_randomSpawnAtStart", _randomSpawnAtStart);
  v("_spawnTime", _spawnTime);
  v("_spawnPlane", _spawnPlane);
  v("carDestroyed", carDestroyed);
  v("StopSpawn", StopSpawn);
}

Car* CarManager::TakeCar(int index, const engine::Vec3& position, const engine::Transform& end) {
  const Car* original = index >= 0 && index < static_cast<int>(_carObjects.size())
                            ? _carObjects[static_cast<size_t>(index)].Get()
                            : nullptr;
  PoolManager* pool = PoolManager::Instance.Get();
  // An index outside the list, an empty template reference or a missing pool gives null, so
  // callers must check the result before using the car.
  if (!original || !pool) return nullptr;
  Car* car = pool->NewObject(*original, position, end.Rotation());
  if (car) {
    car->Spawn(this);
    engine::RunStats::Add("cars_spawned", 1.0);
  }
  return car;
}

void CarManager::Start() {
  // The first plane waits a full random interval, whereas `_spawnTime` left at 0 lets the first
  // car out on the first step.
  _spawnPlane = engine::Random::Range(_spawnAirMin, _spawnAirMax);
  const engine::Transform* left = _leftSpawnNode.Get();
  const engine::Transform* right = _rightSpawnNode.Get();
  if (!_randomSpawnAtStart || !left || !right) return;
  // Half the cars drive away from the left end, spaced 8 apart, the other half towards it
  // from the right end; the last of the left half stands at the right end itself.
  int k = _maxCars / 2;
  float x = left->Position().x;
  for (int i = 0; i < _maxCars; ++i) {
    const engine::Transform* end = nullptr;
    if (k <= 0) {
      end = right;
      x -= 8.0f;
    } else {
      end = left;
      if (k == 1) {
        x = right->Position().x;
        k = 0;
      } else {
        x += 8.0f;
        k -= 1;
      }
    }
    const int index = engine::Random::Range(0, static_cast<int>(_carObjects.size()));
    const engine::Vec3 at{x, end->Position().y, end->Position().z};
    if (!_raycastSpawn) {
      TakeCar(index, at, *end);
      continue;
    }
    engine::Vec3 ground{0.0f};
    // The ray starts 10 above the end's height and is 11 long, so it finds ground down to 1 below
    // it. On a miss the place stays empty, as `x` has already moved on.
    if (!GroundBelow(at + engine::Vec3{0.0f, 10.0f, 0.0f}, 11.0f, ground)) continue;
    if (Car* car = TakeCar(index, ground, *end)) {
      // TakeCar returned a car, so `index` and the template reference are known to be valid here.
      const Car* original = _carObjects[static_cast<size_t>(index)].Get();
      const auto* box = original->gameObject().GetComponent<engine::BoxCollider>();
      // Raises the car by half its box height, so a box 1.5 tall puts it 0.75 above the ground.
      if (box) car->transform().SetPosition(ground + engine::Vec3{0.0f, box->Size().y * 0.5f, 0.0f});
    }
  }
}

void CarManager::FixedUpdate() {
  SpawnCar();
  if (_plane) SpawnPlane();
}

void CarManager::SpawnCar() {
  if (!_leftSpawnNode || carDestroyed > 2 || _maxCars <= 0) return;
  _spawnTime -= engine::Time::DeltaTime();
  if (_spawnTime > 0.0f) return;
  // Restarted before the car is placed, so a failed ray or a missing end uses up this slot and the
  // next try waits a full interval.
  _spawnTime = engine::Random::Range(_spawnMin, _spawnMax);
  const engine::Transform* end = engine::Random::Range(0, 2) == 0 ? _rightSpawnNode.Get() : _leftSpawnNode.Get();
  const int index = engine::Random::Range(0, static_cast<int>(_carObjects.size()));
  if (end) {
    if (!_raycastSpawn) {
      TakeCar(index, end->Position(), *end);
    } else {
      engine::Vec3 ground{0.0f};
      // This ray reaches from 10 above the end to 10 below it, deeper than the one used for the
      // fill.
      if (GroundBelow(end->Position() + engine::Vec3{0.0f, 10.0f, 0.0f}, 20.0f, ground))
        TakeCar(index, ground + engine::Vec3{0.0f, 0.05f, 0.0f}, *end);
    }
  }
  // Counts slots, not cars: a slot that placed nothing still uses up one. At 0 the check at the
  // top ends the stream.
  if (StopSpawn) _maxCars -= 1;
}

void CarManager::SpawnPlane() {
  _spawnPlane -= engine::Time::DeltaTime();
  if (_spawnPlane > 0.0f) return;
  _spawnPlane = engine::Random::Range(_spawnAirMin, _spawnAirMax);
  // The draw favours the left end, as only values from 6 upwards pick the right one.
  const engine::Transform* end = engine::Random::Range(0, 10) >= 6 ? _rightAirSpawnNode.Get() : _leftAirSpawnNode.Get();
  const engine::GameObject* plane = _plane.Get();
  if (!end || !plane) return;
  const engine::Vec3 at = end->Position() + engine::Vec3{0.0f, engine::Random::Range(0.0f, 1.0f), 0.0f};
  engine::GameObject& copy = scene()->Instantiate(*plane, at, end->Rotation());
  engine::RunStats::Add("planes_spawned", 1.0);
  // A slight bank, about the plane's own axes.
  copy.transform().Rotate(copy.transform().Right() * 15.0f, engine::Space::Self);
}
