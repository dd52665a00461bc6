#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/city/CityType.h"

/// Scatters buildings of one district type along the street without overlap, until
/// 100 attempts in a row find no room.
class CitySpawner : public engine::Behaviour {
 public:
  static constexpr int AttemptsInARow = 100;
  static constexpr float MinX = -25.1f;
  static constexpr float MaxX = 20.1f;
  /// Height of the footprint test and of the placed buildings.
  static constexpr float TestHeight = 14.8f;
  static constexpr float PlaceHeight = 14.21f;

  std::vector<CityType> _cityTypes;
  /// Which entry of `_cityTypes` this spawner uses.
  int _selectedCity = 0;

  /// Buildings placed by the last scatter (for figures and tests).
  int PlacedCount() const { return _placed; }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

 private:
  void Scatter();
  int _placed = 0;
};
