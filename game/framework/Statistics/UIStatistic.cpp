/*
 * Shows the lifetime statistics as text, reading each value from the statistics controller when it
 * is needed and keeping no copy. Enabling subscribes to two events and then fills every line. A
 * change in time played rewrites only the time line, while a language change rewrites all of them;
 * the other counters otherwise refresh only when SetStatistics runs again. Items that are not
 * assigned are skipped.
 */
#include "game/framework/Statistics/UIStatistic.h"

#include <cstdio>

#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/TextFormat.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Statistics/StatisticsController.h"

namespace Orvane::Statistics {

namespace {

std::string TwoDigits(int value) {
  // Pads to two digits, 7 giving "07", and leaves longer numbers whole; 16 bytes hold any 32-bit
  // int with its sign.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

}  // namespace

std::string UIStatistic::FormatTimePlayed(int timePlayed) {
  return FormatTimePlayed(timePlayed, Localisation::TextTable::Get("TimePlayedFormat"));
}

std::string UIStatistic::FormatTimePlayed(int timePlayed, const std::string& format) {
  // A negative time is shown as zero, which also keeps the divisions below free of negative
  // remainders.
  const int t = timePlayed < 0 ? 0 : timePlayed;
  // Each unit is the total in that unit less what the larger units already cover. For 93784
  // seconds: 1 day, 26 - 24 = 2 hours, 1563 - 1560 = 3 minutes and 93784 - 93780 = 4 seconds,
  // passed as "1", "02", "03", "04" for places {0} to {3}.
  const int days = t / 86400;
  const int hours = t / 3600 - 24 * days;
  const int minutes = t / 60 - 60 * (t / 3600);
  const int seconds = t - 60 * (t / 60);
  return Localisation::TextFormat::Format(format, {std::to_string(days), TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds)});
}

void UIStatistic::SetStatistics() {
  SetTimePlayedText(StatisticsController::TimePlayed());
  if (citiesDestroyedItem) citiesDestroyedItem->SetStatistic(std::to_string(StatisticsController::CitiesDestroyed()));
  if (weaponsFiredItem) weaponsFiredItem->SetStatistic(std::to_string(StatisticsController::WeaponsFired()));
  if (monstersSummonedItem) monstersSummonedItem->SetStatistic(std::to_string(StatisticsController::MonstersSummoned()));
  if (carsSmashedItem) carsSmashedItem->SetStatistic(std::to_string(StatisticsController::CarsSmashed()));
}

void UIStatistic::SetTimePlayedText(int timePlayed) {
  if (timePlayedItem) timePlayedItem->SetStatistic(FormatTimePlayed(timePlayed));
}

void UIStatistic::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("timePlayedItem", timePlayedItem);
  v("citiesDestroyedItem", citiesDestroyedItem);
  v("weaponsFiredItem", weaponsFiredItem);
  v("monstersSummonedItem", monstersSummonedItem);
  v("carsSmashedItem", carsSmashedItem);
}

void UIStatistic::OnEnable() {
  engine::Ref<UIStatistic> self(this);
  *_timePlayed = StatisticsController::onTimePlayedUpdatedE.Subscribe([self](int timePlayed) {
    if (self) self->SetTimePlayedText(timePlayed);
  });
  // The day letter of the time line is the language's own.
  *_languageChanged = Localisation::LocalisationController::onLanguageChangedE.Subscribe([self] {
    if (self) self->SetStatistics();
  });
  // Catches up on counters and language changes missed while disabled.
  SetStatistics();
}

void UIStatistic::OnDisable() {
  // Both subscriptions end here, and OnEnable makes new ones.
  _timePlayed->Reset();
  _languageChanged->Reset();
}

}  // namespace Orvane::Statistics
