#pragma once
#include <memory>
#include <vector>

#include "game/framework/Achievements/Achievement.h"
#include "game/framework/Achievements/AchievementType.h"
#include "game/framework/Utilities/Singleton.h"

namespace Orvane::Achievements {

/// Owns the list of achievements and takes every progress report. One instance, kept
/// across scene loads.
class AchievementsController : public Utilities::Singleton<AchievementsController> {
 public:
  /// The live controller, or null.
  static AchievementsController* controller() { return instance(); }

  /// Every achievement, in the screen's order. A controller created without a list takes
  /// the one registered with SetAchievementList.
  std::vector<std::shared_ptr<Achievement>> achievements;
  /// The one-time copies between local and online unlocks have run since the game started.
  static inline bool OfflineToOnlineMigrated = false;
  static inline bool OnlineToOfflineMigrated = false;
  bool AchievementsInitialised = false;
  /// Set when created and when the online service brings new descriptions.
  bool AchievementsListPendingRefresh = false;
  /// City indices in which the heavy-lift helicopter was summoned since the game started.
  std::vector<int> CitiesVisitedWithChinook;

  /// Reports progress: `value` is a counter's new value, or 1 for a one-off event. Every
  /// locked achievement of the type is checked; unlocked ones are left alone.
  void FindAndUnlockAchievement(int value, AchievementType achievementType);
  void InitialiseAchievements();
  /// After a sign-in: reports every local unlock online, once per run.
  static void OfflineToOnlineDataMigration();
  /// After the online list arrived: stores every achievement completed online as unlocked,
  /// once per run. IsUnlocked follows at the next initialisation.
  static void OnlineToOfflineDataMigration();

  /// The authored list (registered by the game's content at start-up).
  static void SetAchievementList(std::vector<std::shared_ptr<Achievement>> list);
  static const std::vector<std::shared_ptr<Achievement>>& AchievementList();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
};

}  // namespace Orvane::Achievements
