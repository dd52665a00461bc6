/*
 * Passes progress reports to the matching achievements and copies unlocks to and from the online
 * service. Content registers a shared list first; the controller takes it in Awake and initialises
 * it in Start, or earlier if a report or migration comes first.
 */
#include "game/framework/Achievements/AchievementsController.h"

#include "game/framework/Cloud/CloudController.h"

namespace Orvane::Achievements {
namespace {

std::vector<std::shared_ptr<Achievement>>& RegisteredList() {
  // Built on first use, so registration does not depend on the order in which source files
  // initialise their statics.
  static std::vector<std::shared_ptr<Achievement>> list;
  return list;
}

}  // namespace

void AchievementsController::SetAchievementList(std::vector<std::shared_ptr<Achievement>> list) {
  RegisteredList() = std::move(list);
}

const std::vector<std::shared_ptr<Achievement>>& AchievementsController::AchievementList() { return RegisteredList(); }

void AchievementsController::Fields(engine::FieldVisitor& v) {
  Singleton::Fields(v);
  v("AchievementsInitialised", AchievementsInitialised);
  v("AchievementsListPendingRefresh", AchievementsListPendingRefresh);
  v("CitiesVisitedWithChinook", CitiesVisitedWithChinook);
}

void AchievementsController::Awake() {
  Singleton::Awake();
  // An object that is not the registered instance stops here and is neither kept across scenes nor
  // given the list.
  if (instance() != this) return;
  engine::DontDestroyOnLoad(gameObject());
  AchievementsListPendingRefresh = true;
  // This copies the pointers, so the achievements themselves stay shared with the registered list.
  if (achievements.empty()) achievements = AchievementList();
}

void AchievementsController::Start() { InitialiseAchievements(); }

void AchievementsController::InitialiseAchievements() {
  // A copy: handlers of the achievement events may change the list.
  const auto list = achievements;
  for (const auto& achievement : list)
    if (achievement) achievement->InitialiseAchievement();
  AchievementsInitialised = true;
}

void AchievementsController::FindAndUnlockAchievement(int value, AchievementType achievementType) {
  // Cached flags are false until initialisation; without this, an early report could complete an
  // already unlocked achievement again.
  if (!AchievementsInitialised) InitialiseAchievements();
  const auto list = achievements;
  for (const auto& achievement : list)
    if (achievement && achievement->achievementType == achievementType && !achievement->IsUnlocked())
      achievement->ValidateAchievement(value);
}

void AchievementsController::OfflineToOnlineDataMigration() {
  AchievementsController* c = controller();
  // With no controller the flag stays false, so a later call can still do the copy.
  if (OfflineToOnlineMigrated || !c) return;
  if (!c->AchievementsInitialised) c->InitialiseAchievements();
  if (Cloud::CloudController* cloud = Cloud::CloudController::controller()) {
    const auto list = c->achievements;
    for (const auto& achievement : list)
      if (achievement && achievement->IsUnlocked()) cloud->UnlockAchievement(achievement->GPGCID);
  }
  OfflineToOnlineMigrated = true;
}

void AchievementsController::OnlineToOfflineDataMigration() {
  AchievementsController* c = controller();
  Cloud::CloudController* cloud = Cloud::CloudController::controller();
  if (OnlineToOfflineMigrated || !c || !cloud) return;
  if (!c->AchievementsInitialised) c->InitialiseAchievements();
  for (const Cloud::CloudAchievement& record : cloud->cloudAchievementData) {
    // An empty id would match every achievement whose online id was never set.
    if (!record.completed || record.id.empty()) continue;
    // SetUnlocked only writes the store, so no completion event is raised and nothing is reported
    // back online.
    for (const auto& achievement : c->achievements)
      if (achievement && achievement->GPGCID == record.id) achievement->SetUnlocked(true);
  }
  OnlineToOfflineMigrated = true;
}

}  // namespace Orvane::Achievements
