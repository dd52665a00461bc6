/*
 * Reads and writes lifetime counters straight in the key-value store, so the static accessors need
 * no controller object. Some setters also pass a value on to the achievements controller, and the
 * time setter raises an event. Update gathers real time and adds whole seconds through the same
 * accessors.
 */
#include "game/framework/Statistics/StatisticsController.h"

#include "engine/base/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Achievements/AchievementsController.h"

namespace Orvane::Statistics {
namespace {

using Achievements::AchievementsController;
using Achievements::AchievementType;

// These names identify the saved values: after renaming one, its counter would read 0 and the old
// value would no longer be found.
constexpr const char* TimePlayedKey = "StatisticTimePlayed";
constexpr const char* CitiesDestroyedKey = "StatisticCitiesDestroyed";
constexpr const char* WeaponsFiredKey = "StatisticWeaponsFired";
constexpr const char* MonstersSummonedKey = "StatisticMonstersSummoned";
constexpr const char* CarsSmashedKey = "StatisticCarsSmashed";

void Report(int value, AchievementType type) {
  // Without an achievements controller the report is dropped, but the statistic has already been
  // stored.
  if (AchievementsController* c = AchievementsController::controller()) c->FindAndUnlockAchievement(value, type);
}

}  // namespace

int StatisticsController::TimePlayed() { return engine::KeyValueStore::GetInt(TimePlayedKey, 0); }
void StatisticsController::SetTimePlayed(int value) {
  // Stored before the event is raised, so a listener that calls TimePlayed gets the new value.
  engine::KeyValueStore::SetInt(TimePlayedKey, value);
  onTimePlayedUpdatedE.Invoke(value);
}

int StatisticsController::CitiesDestroyed() { return engine::KeyValueStore::GetInt(CitiesDestroyedKey, 0); }
void StatisticsController::SetCitiesDestroyed(int value) {
  engine::KeyValueStore::SetInt(CitiesDestroyedKey, value);
  // Reports 1 whatever the count, unlike the weapon and car setters, which pass their new total.
  Report(1, AchievementType::WRECKTONER);
}

int StatisticsController::WeaponsFired() { return engine::KeyValueStore::GetInt(WeaponsFiredKey, 0); }
void StatisticsController::SetWeaponsFired(int value) {
  engine::KeyValueStore::SetInt(WeaponsFiredKey, value);
  Report(value, AchievementType::WEAPONS_MASTERY);
}

int StatisticsController::MonstersSummoned() { return engine::KeyValueStore::GetInt(MonstersSummonedKey, 0); }
// Stored only: no achievement is reported and no event is raised.
void StatisticsController::SetMonstersSummoned(int value) { engine::KeyValueStore::SetInt(MonstersSummonedKey, value); }

int StatisticsController::CarsSmashed() { return engine::KeyValueStore::GetInt(CarsSmashedKey, 0); }
void StatisticsController::SetCarsSmashed(int value) {
  engine::KeyValueStore::SetInt(CarsSmashedKey, value);
  Report(value, AchievementType::CAR_SMASH);
}

void StatisticsController::Fields(engine::FieldVisitor& v) {
  Singleton::Fields(v);
  v("CityBuildingCollapsed", CityBuildingCollapsed);
  v("timeCounter", timeCounter);
}

void StatisticsController::Awake() {
  Singleton::Awake();
  // Only the registered instance is carried across scene loads; another one stays with its scene.
  if (instance() != this) return;
  engine::DontDestroyOnLoad(gameObject());
}

void StatisticsController::Update() {
  // Real time, so slow motion counts in full; dividing the scaled time by the scale would
  // give 0/0 while the game is paused and stop the clock for good.
  timeCounter += engine::Time::UnscaledDeltaTime();
  // The fraction past each whole second is carried over, or every second would run a frame long.
  while (timeCounter > 1.0f) {
    // Each second is written and announced on its own: a counter at 2.5 gives two writes and keeps
    // 0.5. At exactly 1.0 the loop waits for a later frame.
    SetTimePlayed(TimePlayed() + 1);
    timeCounter -= 1.0f;
  }
}

}  // namespace Orvane::Statistics
