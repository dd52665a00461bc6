#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

class Car;

/// The traffic of one road: fills the road with cars when the city is built, then keeps
/// sending cars in from either end, and from time to time a plane across the sky. A
/// shattered block tied to the road sets StopSpawn, after which only `_maxCars` more come;
/// after three of its cars have exploded the road stays silent.
class CarManager : public engine::Behaviour {
 public:
  // Set on the template.
  /// The two ends of the road; a car spawned at an end takes that end's rotation.
  engine::Ref<engine::Transform> _leftSpawnNode;
  engine::Ref<engine::Transform> _rightSpawnNode;
  /// Car templates.
  std::vector<engine::Ref<Car>> _carObjects;
  /// Range of the wait between cars (seconds).
  float _spawnMin = 1.0f;
  float _spawnMax = 2.5f;
  /// Cars placed by the fill, and the budget of further cars once StopSpawn is set.
  int _maxCars = 10;
  /// Plane template, or none.
  engine::Ref<engine::GameObject> _plane;
  /// The two ends of the flight path.
  engine::Ref<engine::Transform> _leftAirSpawnNode;
  engine::Ref<engine::Transform> _rightAirSpawnNode;
  /// Range of the wait between planes (seconds).
  float _spawnAirMin = 15.0f;
  float _spawnAirMax = 250.0f;
  /// Place cars on the ground found by a downward ray instead of at the end's own height.
  bool _raycastSpawn = false;
  /// Fill the road when the manager starts.
  bool _randomSpawnAtStart = true;

  // Run-time state.
  /// Count-downs to the next car and the next plane.
  float _spawnTime = 0.0f;
  float _spawnPlane = 0.0f;
  /// Cars of this manager destroyed so far.
  int carDestroyed = 0;
  /// Set when a block tied to this road shatters.
  bool StopSpawn = false;

  /// One more of this road's cars destroyed.
  void CarDestroyed() { ++carDestroyed; }

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  /// The car stream: one slot per wait.
  void SpawnCar();
  /// The plane stream.
  void SpawnPlane();
  /// Takes a car of template `index` from the pool at `position` with `end`'s rotation and
  /// ties it to this road.
  Car* TakeCar(int index, const engine::Vec3& position, const engine::Transform& end);
};
