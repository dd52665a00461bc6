#pragma once
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "game/framework/Achievements/AchievementType.h"

namespace engine {
class Texture;
}

namespace Orvane::Achievements {

/// One authored achievement: a progress target, a reward, and its unlocked flag in the
/// key-value store under `uid`. Shared by every controller copy, like any other asset.
class Achievement {
 public:
  /// The asset's name; the localisation keys ACHIEVEMENT_{NAME}_TITLE and _DESC come from it.
  std::string name;
  /// Generated once when authored; the key of the unlocked flag.
  std::string uid;
  AchievementType achievementType = AchievementType::WRECKTONER;
  /// Shown when unlocked.
  std::shared_ptr<engine::Texture> icon;
  /// The online service's id.
  std::string GPGCID;
  /// Progress shown, 0 to completionCount.
  int currentCount = 0;
  int completionCount = 1;
  int rewardedXp = 0;
  /// Title and description read "???" until unlocked.
  bool hidden = false;

  /// Raised after every progress check.
  static inline engine::Event<Achievement&> onAchievementUpdatedE;
  /// Raised when the achievement unlocks.
  static inline engine::Event<Achievement&> onAchievementCompletedE;

  /// The stored flag; writing it saves the store at once.
  bool Unlocked() const;
  void SetUnlocked(bool unlocked);
  /// The flag as last read by InitialiseAchievement or AchievementCompleted.
  bool IsUnlocked() const { return _isUnlocked; }

  /// What the screen shows for the title and description of a hidden, locked achievement.
  static constexpr const char* HiddenText = "???";
  /// Title and description are shown (not hidden, or unlocked).
  bool ShowsDetails() const { return !hidden || _isUnlocked; }
  /// "ACHIEVEMENT_{NAME}_TITLE" and "ACHIEVEMENT_{NAME}_DESC", the name in upper case.
  std::string TitleKey() const;
  std::string DescriptionKey() const;
  /// "{0} XP" with the reward.
  std::string RewardText() const;
  /// "{0}/{1}" with progress and target while below it, else "COMPLETED".
  std::string ProgressText() const;

  /// Reads the flag; a locked counted achievement takes its progress from the statistics,
  /// so a counter that reached its target while the game was closed unlocks now.
  void InitialiseAchievement();
  /// Sets the progress (clamped to 0 .. completionCount) and unlocks at the target.
  void ValidateAchievement(int value);
  void AchievementCompleted();
  void AchievementUpdated();

 private:
  bool _isUnlocked = false;
};

}  // namespace Orvane::Achievements
