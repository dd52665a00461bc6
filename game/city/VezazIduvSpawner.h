#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// Scatters a number of small buildings over an area around the world origin without
/// letting them overlap intact blocks; gives up after 10000 overlapping draws in a row.
class VezazIduvSpawner : public engine::Behaviour {
 public:
  static constexpr int GiveUpAfter = 10000;
  static constexpr float TestHalfExtent = 1.8f;

  std::vector<engine::Ref<engine::GameObject>> _buildingsToSpawn;
  /// Buildings still to place; counts down.
  int _numberToSpawn = 20;
  /// Half-widths of the scatter area (x and z are read).
  engine::Vec3 _spawnRange{20.0f, 0.0f, 2.0f};
  /// Failed placements in a row.
  int _limitChecker = 0;

  void SpawnBuildings();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};
