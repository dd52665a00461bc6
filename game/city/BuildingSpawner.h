#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

class CarManager;

/// Stacks one building, one storey per frame, then puts a roof on it. The black screen
/// lifts when the last spawner of the scene has finished.
class BuildingSpawner : public engine::Behaviour {
 public:
  // Set on the template.
  /// Storey templates; each carries a BuildingBlock on itself or a descendant.
  std::vector<engine::Ref<engine::GameObject>> _buildings;
  /// Storey count range, upper bound excluded.
  int _minStories = 1;
  int _maxStories = 3;
  bool _noRoof = false;
  /// Traffic near this building, handed to every storey's block.
  engine::Ref<::CarManager> _carManager;

  // Run-time state.
  /// The storey placed last.
  engine::Ref<engine::GameObject> _building;
  /// Index into `_buildings` drawn for this building; every storey uses it.
  int _buildingRand = 0;

  /// Spawners created whose building is not finished; kept across scenes.
  static inline int _spawnBuildingsQueued = 0;
  static bool HasSpawnBuildingsQueued() { return _spawnBuildingsQueued > 0; }

  /// Places one storey at `anchor` turned by `rotation` (Euler degrees), on top of the last one.
  void InstantiateStory(const engine::Vec3& anchor, const engine::Vec3& rotation);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine SpawnBuilding();
  void Finish(bool liftBlackScreen);
  bool _counted = false;
};
