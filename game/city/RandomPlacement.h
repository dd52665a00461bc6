#pragma once
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/scene/Behaviour.h"
#include "game/city/BuildingConfig.h"

/// Lays out rows of buildings over the box of its own collider, with random gaps,
/// scales, quarter turns and tints. It does nothing by itself.
class RandomPlacement : public engine::Behaviour {
 public:
  /// Largest random change of a placed building's scale per axis.
  float AdjustX = 0.15f;
  float AdjustY = 0.15f;
  float AdjustZ = 0.15f;
  std::vector<BuildingConfig> _buildingConfigs;
  float _minXSpacing = 0.5f;
  float _maxXSpacing = 1.5f;
  float _minZSpacing = 0.5f;
  float _maxZSpacing = 1.5f;
  /// World box of the placer's collider, filled when a layout runs.
  engine::Bounds _meshBound;

  void PlaceRandomBuildings();

  void Fields(engine::FieldVisitor& v) override;
};
