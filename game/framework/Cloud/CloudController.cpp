/*
 * Routes sign-in, achievement and score requests to whichever service is active, after checking
 * the stored on/off switch. The active service sits in one static pointer shared by the whole
 * class, and the offline one fills it when it is empty. Start begins the sign-in, whose callback
 * triggers the copying of local unlocks. Reports made while online play is off or nobody is signed
 * in are dropped, not queued.
 */
#include "game/framework/Cloud/CloudController.h"

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Cloud/LocalSocialPlatform.h"

namespace Orvane::Cloud {
namespace {

std::shared_ptr<SocialPlatform>& ActivePlatform() {
  static std::shared_ptr<SocialPlatform> platform;
  return platform;
}

}  // namespace

SocialPlatform& CloudController::platform() {
  auto& active = ActivePlatform();
  // Runs again after SetPlatform(nullptr). Do not keep the returned reference across a SetPlatform
  // call, which may free the object.
  if (!active) active = std::make_shared<LocalSocialPlatform>();
  return *active;
}

void CloudController::SetPlatform(std::shared_ptr<SocialPlatform> platform) { ActivePlatform() = std::move(platform); }

bool CloudController::CloudEnabled() { return engine::KeyValueStore::GetInt("CloudEnabled", 0) == 1; }

void CloudController::SetCloudEnabled(bool enabled) {
  engine::KeyValueStore::SetInt("CloudEnabled", enabled ? 1 : 0);
  engine::KeyValueStore::Save();
}

void CloudController::Fields(engine::FieldVisitor& v) {
  Singleton::Fields(v);
  v("achievementsController", achievementsController);
}

void CloudController::Awake() {
  Singleton::Awake();
  // A duplicate stops here, so it is not marked to survive scene loads.
  if (instance() != this) return;
  engine::DontDestroyOnLoad(gameObject());
  platform();
}

void CloudController::Start() {
  if (CloudEnabled()) AuthenticateUser();
}

void CloudController::AuthenticateUser() {
  if (!CloudEnabled()) return;
  engine::Log::Info("Cloud Enabled: Authenticating");
  // Only class-wide state in the callback: the service may answer after this object is gone.
  platform().Authenticate([](bool success) {
    if (!success) return;
    if (!Achievements::AchievementsController::OfflineToOnlineMigrated)
      Achievements::AchievementsController::OfflineToOnlineDataMigration();
  });
}

bool CloudController::IsSocialAuthenticated() {
  if (!platform().IsAuthenticated())
    if (CloudController* c = controller()) c->AuthenticateUser();
  // Asked again because the sign-in may have finished inside the call above; with a slower service
  // the answer can turn true on a later call.
  return platform().IsAuthenticated();
}

void CloudController::UnlockAchievement(const std::string& id) {
  if (!CloudEnabled() || !platform().IsAuthenticated()) return;
  platform().ReportProgress(id, 100.0, nullptr);
}

void CloudController::AddToLeaderboard(const std::string& leaderboardId, std::int64_t score) {
  if (!CloudEnabled() || !platform().IsAuthenticated()) return;
  platform().ReportScore(score, leaderboardId, [score](bool success) {
    if (success) engine::Log::Info("Posted Score: " + std::to_string(score));
  });
}

}  // namespace Orvane::Cloud
