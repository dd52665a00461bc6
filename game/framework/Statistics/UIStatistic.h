#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"
#include "game/framework/Statistics/UIStatisticItem.h"

namespace Orvane::Statistics {

/// The statistics screen: the five lifetime counters. Filled whenever it is switched on, and
/// while on, the time line follows every new second.
class UIStatistic : public engine::Behaviour {
 public:
  engine::Ref<UIStatisticItem> timePlayedItem;
  engine::Ref<UIStatisticItem> citiesDestroyedItem;
  engine::Ref<UIStatisticItem> weaponsFiredItem;
  engine::Ref<UIStatisticItem> monstersSummonedItem;
  engine::Ref<UIStatisticItem> carsSmashedItem;

  /// Fills every line from the store.
  void SetStatistics();
  void SetTimePlayedText(int timePlayed);

  /// Seconds as "{0}d {1}:{2}:{3}": whole days, then hours, minutes and seconds of two digits
  /// (the format from the current language's "TimePlayedFormat"). Negative counts read as 0.
  static std::string FormatTimePlayed(int timePlayed);
  static std::string FormatTimePlayed(int timePlayed, const std::string& format);

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Unshared<engine::Subscription> _timePlayed;
  engine::Unshared<engine::Subscription> _languageChanged;
};

}  // namespace Orvane::Statistics
