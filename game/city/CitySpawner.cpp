/*
 * Fills the street by trial: each round draws a spot and a building, tests the footprint and
 * places the building only if nothing overlaps. It all happens inside Awake, in one go.
 */
#include "game/city/CitySpawner.h"

#include "engine/base/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/city/BuildingToSpawn.h"
#include "game/city/PhysicsUtility.h"

void CitySpawner::Awake() { Scatter(); }

void CitySpawner::Scatter() {
  _placed = 0;
  int attemptsLeft = AttemptsInARow;
  while (attemptsLeft > 0) {
    const float x = engine::Random::Range(MinX, MaxX);
    // The upper bound is excluded, so z is one of the four rows -2, -1, 0 and 1.
    const float z = static_cast<float>(engine::Random::Range(-2, 2));
    if (_selectedCity < 0 || _selectedCity >= static_cast<int>(_cityTypes.size())) return;
    const auto& buildings = _cityTypes[static_cast<size_t>(_selectedCity)]._buildingsToSpawn;
    const int index = engine::Random::Range(0, static_cast<int>(buildings.size()));
    if (buildings.empty() || !buildings[static_cast<size_t>(index)]) return;
    const BuildingToSpawn& pick = *buildings[static_cast<size_t>(index)];
    // The box takes half-sizes, which is what `_dimensions` holds; its y is the extent along z.
    const int hits = PhysicsUtility::OverlapBox(engine::Vec3{x, TestHeight, z},
                                                engine::Vec3{pick._dimensions.x, 0.5f, pick._dimensions.y});
    if (hits == 0) {
      engine::Instantiate(pick.gameObject(), engine::Vec3{x, PlaceHeight, z}, engine::QuatIdentity);
      ++_placed;
      // A success restores all 100 attempts, so 99 misses followed by a hit start the count
      // afresh.
      attemptsLeft = AttemptsInARow;
    } else {
      --attemptsLeft;
    }
  }
}

void CitySpawner::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  for (auto& type : _cityTypes) v("_buildingsToSpawn", type._buildingsToSpawn);
  v("_selectedCity", _selectedCity);
}
