/*
 * Grows a tower as a chain of storeys: a routine started in Start places the first storey, then
 * puts each next one at the `_nextSection` of the storey before it. Awake raises the shared count
 * and Finish lowers it, so spawners awake together hold the black screen until the last one is
 * done. Finish runs at the end of the routine and again on destruction.
 */
#include "game/city/BuildingSpawner.h"

#include "engine/base/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/city/BuildingBlock.h"
#include "game/ui/UIFadeInBlackScreenController.h"

void BuildingSpawner::Awake() {
  ++_spawnBuildingsQueued;
  _counted = true;
}

void BuildingSpawner::Start() { StartCoroutine(SpawnBuilding()); }

engine::Routine BuildingSpawner::SpawnBuilding() {
  _buildingRand = engine::Random::Range(0, static_cast<int>(_buildings.size()));
  // The first storey is placed before the count is tested, so a draw of 0 or less still gives one
  // storey.
  int stories = engine::Random::Range(_minStories, _maxStories);
  const float yaw = 15.0f * static_cast<float>(engine::Random::Range(0, 4));
  const engine::Vec3 rotation{0.0f, yaw, 0.0f};
  InstantiateStory(transform().Position(), rotation);
  --stories;
  co_await engine::NextFrame();
  while (stories > 0) {
    BuildingBlock* below = _building ? _building->GetComponentInChildren<BuildingBlock>() : nullptr;
    if (!below || !below->_nextSection) break;
    InstantiateStory(below->_nextSection->Position(), rotation);
    --stories;
    co_await engine::NextFrame();
  }
  if (!_noRoof && _building) {
    BuildingBlock* top = _building->GetComponentInChildren<BuildingBlock>();
    if (top && top->_roofTemplate && top->_nextSection)
      engine::Instantiate(*top->_roofTemplate, top->_nextSection->Position(), engine::Euler(rotation), &transform());
  }
  Finish(true);
}

void BuildingSpawner::InstantiateStory(const engine::Vec3& anchor, const engine::Vec3& rotation) {
  engine::GameObject* previous = _building.Get();
  // With no usable template `_building` stays empty, so the routine skips the other storeys and
  // the roof but still reaches Finish.
  if (_buildingRand < 0 || _buildingRand >= static_cast<int>(_buildings.size()) ||
      !_buildings[static_cast<size_t>(_buildingRand)])
    return;
  engine::GameObject& storey =
      engine::Instantiate(*_buildings[static_cast<size_t>(_buildingRand)], anchor, engine::Euler(rotation), &transform());
  _building = &storey;
  BuildingBlock* block = storey.GetComponentInChildren<BuildingBlock>();
  if (block) {
    block->CarManager = _carManager;
    if (engine::GameObject* shattered = block->_shatteredBlock.Get()) shattered->transform().SetParent(&transform());
  }
  if (previous) {
    storey.transform().SetParent(&previous->transform());
    // The new storey already hangs under `previous`, so this search has to meet the lower storey's
    // own block first.
    if (BuildingBlock* below = previous->GetComponentInChildren<BuildingBlock>()) below->_aboveBlock = block;
  }
}

void BuildingSpawner::Finish(bool liftBlackScreen) {
  // `_counted` lets only the first call lower the count; destruction after a finished build
  // changes nothing.
  if (!_counted) return;
  _counted = false;
  --_spawnBuildingsQueued;
  if (liftBlackScreen && _spawnBuildingsQueued <= 0) UIFadeInBlackScreenController::FadeOutBlackScreen();
}

void BuildingSpawner::OnDestroy() {
  // A building torn down before it was finished must not keep the next scene black.
  Finish(false);
}

void BuildingSpawner::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_buildings", _buildings);
  v("_minStories", _minStories);
  v("_maxStories", _maxStories);
  v("_noRoof", _noRoof);
  v("_carManager", _carManager);
  v("_building", _building);
  v("_buildingRand", _buildingRand);
}
