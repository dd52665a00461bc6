#pragma once
#include "engine/base/Event.h"
#include "game/framework/Utilities/Singleton.h"

namespace Orvane::Statistics {

/// The five lifetime statistics, kept in the key-value store (the controller holds no copy),
/// and the clock that counts time played. One instance, kept across scene loads. Callers
/// raise a counter by reading it, adding 1 and writing it back.
class StatisticsController : public Utilities::Singleton<StatisticsController> {
 public:
  /// Set when a building block shatters; the game controller reads and clears it when the
  /// player restarts a city.
  bool CityBuildingCollapsed = false;
  /// Real seconds gathered towards the next whole second.
  float timeCounter = 0.0f;

  /// Raised with the new value whenever TimePlayed is written.
  static inline engine::Event<int> onTimePlayedUpdatedE;

  /// Whole seconds of play, in real time ("StatisticTimePlayed").
  static int TimePlayed();
  static void SetTimePlayed(int value);
  /// City restarts after something shattered ("StatisticCitiesDestroyed"); writing it
  /// reports WRECKTONER.
  static int CitiesDestroyed();
  static void SetCitiesDestroyed(int value);
  /// ("StatisticWeaponsFired"); writing it reports WEAPONS_MASTERY with the new value.
  static int WeaponsFired();
  static void SetWeaponsFired(int value);
  /// ("StatisticMonstersSummoned").
  static int MonstersSummoned();
  static void SetMonstersSummoned(int value);
  /// ("StatisticCarsSmashed"); writing it reports CAR_SMASH with the new value.
  static int CarsSmashed();
  static void SetCarsSmashed(int value);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
};

}  // namespace Orvane::Statistics
