/*
 * Places buildings at random points, all within Awake, until the count runs out or too many draws
 * in a row are blocked. Each draw takes x and z around the world origin and the height from the
 * spawner, then tests that spot through PhysicsUtility, which overwrites the shared
 * singleCollider.
 */
#include "game/city/VezazIduvSpawner.h"

#include "engine/base/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/Layers.h"

void VezazIduvSpawner::Awake() { SpawnBuildings(); }

void VezazIduvSpawner::SpawnBuildings() {
  while (_numberToSpawn > 0) {
    const int index = engine::Random::Range(0, static_cast<int>(_buildingsToSpawn.size()));
    const float x = engine::Random::Range(-_spawnRange.x, _spawnRange.x);
    const float y = transform().Position().y;
    const float z = engine::Random::Range(-_spawnRange.z, _spawnRange.z);
    const engine::Vec3 at{x, y, z};
    // The tested box is 3.6 units on a side, whichever template was drawn.
    const int hits =
        PhysicsUtility::OverlapBoxSingle(at, engine::Vec3{TestHalfExtent}, Layers::Mask(Layers::BuildingBlock));
    if (hits == 0) {
      // A free spot uses up one of the count even if the drawn template is null or the list is
      // empty, so the loop still ends.
      --_numberToSpawn;
      _limitChecker = 0;
      if (index < static_cast<int>(_buildingsToSpawn.size()) && _buildingsToSpawn[static_cast<size_t>(index)])
        engine::Instantiate(*_buildingsToSpawn[static_cast<size_t>(index)], at, engine::QuatIdentity);
    } else if (++_limitChecker >= GiveUpAfter) {
      // Any free spot resets the counter, so only an unbroken run of misses stops here;
      // _numberToSpawn keeps what was not placed.
      return;
    }
  }
}

void VezazIduvSpawner::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_buildingsToSpawn", _buildingsToSpawn);
  v("_numberToSpawn", _numberToSpawn);
  v("_spawnRange", _spawnRange);
  v("_limitChecker", _limitChecker);
}
