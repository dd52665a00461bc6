#include "content/TuningRanges.h"

#include "engine/scene/TuningOverrides.h"

void RegisterTuningRanges() {
  struct Declared {
    const char* component;
    const char* field;
    double low, high;
  };
  // The cluster bomb's count follows its customisation panel (1 to 100; 0 bursts into
  // nothing); the others leave room well past what any template uses.
  static constexpr Declared ranges[] = {
      {"Clusterbomb", "_bombsToSpawn", 0, 100},
      {"Clusterbomb", "BombsToSpawn", 0, 100},
      {"PoolManager", "_initialPoolSize", 0, 1000},
      {"VezazIduvSpawner", "_numberToSpawn", 0, 500},
      {"VezazIduvSpawner", "_buildingsToSpawn", 0, 500},
      {"CitySpawner", "_buildingsToSpawn", 0, 500},
      {"BuildingSpawner", "_minStories", 1, 60},
      {"BuildingSpawner", "_maxStories", 1, 60},
      {"CombineShatterMesh", "_batchProcessMerge", 1, 100000},
      {"CombineShatterMesh", "_vertexLimit", 3, 64000},
      {"TerrainWater", "neighbourNum", 1, 16},
      {"AudioController", "maxSounds", 0, 64},
  };
  for (const Declared& r : ranges) engine::TuningOverrides::SetRange(r.component, r.field, r.low, r.high);
}
