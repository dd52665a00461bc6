/*
 * Keeps an achievement's displayed progress, cached flag and stored flag together. Initialisation
 * and progress reports both end in ValidateAchievement, which unlocks at the target and then
 * raises the update event.
 */
#include "game/framework/Achievements/Achievement.h"

#include <algorithm>

#include "engine/storage/KeyValueStore.h"
#include "game/framework/Cloud/CloudController.h"
#include "game/framework/Statistics/StatisticsController.h"

namespace Orvane::Achievements {

bool Achievement::Unlocked() const { return engine::KeyValueStore::GetInt(uid, 0) != 0; }

void Achievement::SetUnlocked(bool unlocked) {
  engine::KeyValueStore::SetInt(uid, unlocked ? 1 : 0);
  engine::KeyValueStore::Save();
}

namespace {

std::string UpperCase(std::string text) {
  // Changes only ASCII a to z, so digits, spaces and other bytes reach the key unchanged.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

std::string Achievement::TitleKey() const { return "ACHIEVEMENT_" + UpperCase(name) + "_TITLE"; }
std::string Achievement::DescriptionKey() const { return "ACHIEVEMENT_" + UpperCase(name) + "_DESC"; }
std::string Achievement::RewardText() const { return std::to_string(rewardedXp) + " XP"; }

std::string Achievement::ProgressText() const {
  if (currentCount < completionCount) return std::to_string(currentCount) + "/" + std::to_string(completionCount);
  return "COMPLETED";
}

void Achievement::InitialiseAchievement() {
  _isUnlocked = Unlocked();
  // Returning here raises no events, so an earlier unlock is not announced again at each start.
  if (_isUnlocked) {
    currentCount = completionCount;
    return;
  }
  // Types without a statistics counter start from 0.
  int progress = 0;
  if (achievementType == AchievementType::CAR_SMASH) progress = Statistics::StatisticsController::CarsSmashed();
  if (achievementType == AchievementType::WEAPONS_MASTERY) progress = Statistics::StatisticsController::WeaponsFired();
  currentCount = progress;
  ValidateAchievement(progress);
}

void Achievement::ValidateAchievement(int value) {
  // With a target of 10, a value of 12 shows 10 and -3 shows 0.
  currentCount = std::max(0, std::min(value, completionCount));
  if (value >= completionCount) AchievementCompleted();
  AchievementUpdated();
}

void Achievement::AchievementCompleted() {
  // The flag is stored before the event, so handlers already see the achievement as unlocked.
  SetUnlocked(true);
  _isUnlocked = Unlocked();
  if (Cloud::CloudController* cloud = Cloud::CloudController::controller()) cloud->UnlockAchievement(GPGCID);
  onAchievementCompletedE.Invoke(*this);
}

void Achievement::AchievementUpdated() { onAchievementUpdatedE.Invoke(*this); }

}  // namespace Orvane::Achievements
