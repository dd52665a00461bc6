/*
 * Keeps achievements, leaderboards and the player's standing up to date from an online service
 * reached through one shared platform object. Sign-in starts two chains of callbacks: achievements
 * followed by their descriptions, and all-time scores followed by player names. Each load takes a
 * new number, and an answer that carries an older number is dropped, so overlapping loads do not
 * mix their results. Loads, reports and the native screens do nothing while the stored cloud
 * switch is off.
 */
#include "game/framework/Cloud/CloudController.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/RunStats.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Cloud/LocalSocialPlatform.h"
#include "game/framework/Statistics/StatisticsController.h"

namespace Orvane::Cloud {
namespace {

// The platform lives outside the controller object, so it can be set before a controller exists
// and outlasts a destroyed one.
std::shared_ptr<SocialPlatform>& ActivePlatform() {
  static std::shared_ptr<SocialPlatform> platform;
  return platform;
}

/// Runs a piece of a service answer; a failure is logged and the rest of the game goes on.
template <class F>
void Guarded(const char* what, F&& f) {
  // Covers only what is thrown while `f` runs. A callback that comes after the call has returned
  // is outside it, which is why the answers are guarded again inside their callbacks.
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Cloud: ") + what + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("Cloud: ") + what + " failed");
  }
}

const Achievements::Achievement* LocalAchievement(const std::string& onlineId) {
  const Achievements::AchievementsController* achievements = Achievements::AchievementsController::controller();
  // An empty id is refused because it would match a local achievement whose own online id is
  // empty.
  if (!achievements || onlineId.empty()) return nullptr;
  for (const auto& a : achievements->achievements)
    if (a && a->GPGCID == onlineId) return a.get();
  return nullptr;
}

}  // namespace

SocialPlatform& CloudController::platform() {
  auto& active = ActivePlatform();
  // With no platform set, the local one is made on first use, so the reference is always valid on
  // return. Don't keep it across `SetPlatform`, which may release the object behind it.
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
  v("leaderboardId", leaderboardId);
  v("AllTimeFormattedScore", AllTimeFormattedScore);
  v("DailyFormattedScore", DailyFormattedScore);
}

void CloudController::Awake() {
  Singleton::Awake();
  // A duplicate that did not become the instance stops here, before it would be kept across scene
  // loads.
  if (instance() != this) return;
  engine::DontDestroyOnLoad(gameObject());
  platform();
}

void CloudController::Start() {
  // The formatted scores are among the visited fields, so values set there are replaced too; the
  // player counts as unranked until an answer arrives.
  AllTimeFormattedScore = DailyFormattedScore = Unranked;
  AllTimeScore = DailyScore = 0;
  AllTimeRank = DailyRank = 0;
  if (CloudEnabled()) AuthenticateUser();
}

void CloudController::AuthenticateUser() {
  if (!CloudEnabled()) return;
  engine::Log::Info("Cloud Enabled: Authenticating");
  engine::Ref<CloudController> self(this);
  Guarded("sign-in", [&] {
    platform().Authenticate([self](bool success) {
      if (!success) return;
      engine::RunStats::Add("cloud_sign_ins", 1.0);
      Guarded("sign-in", [&] {
        // The migration is static and needs no controller, so it runs before the check on `self`.
        if (!Achievements::AchievementsController::OfflineToOnlineMigrated)
          Achievements::AchievementsController::OfflineToOnlineDataMigration();
        if (!self) return;  // the service may answer after this object is gone
        self->LoadAchievements();
        // Today's list is left to the leaderboard screen, which asks for both when its window
        // opens.
        self->LoadAllTimeLeaderboard();
      });
    });
  });
}

bool CloudController::IsSocialAuthenticated() {
  // A signed-out call starts a sign-in and then asks again. The result is true only if the
  // platform has signed in by then; with a later answer this call returns false and a following
  // one can return true.
  if (!platform().IsAuthenticated())
    if (CloudController* c = controller()) c->AuthenticateUser();
  return platform().IsAuthenticated();
}

void CloudController::UnlockAchievement(const std::string& id) {
  if (!CloudEnabled() || !platform().IsAuthenticated()) return;
  engine::Ref<CloudController> self(this);
  // The list is loaded again on success, so the completed flag comes from the service and is not
  // guessed locally.
  platform().ReportProgress(id, 100.0, [self](bool success) {
    if (success && self) self->LoadAchievements();
  });
}

void CloudController::AddToLeaderboard(const std::string& leaderboard, std::int64_t score) {
  if (!CloudEnabled() || !platform().IsAuthenticated()) return;
  engine::Ref<CloudController> self(this);
  platform().ReportScore(score, leaderboard, [self, score](bool success) {
    if (!success) return;
    engine::Log::Info("Posted Score: " + std::to_string(score));
    engine::RunStats::Add("cloud_scores_posted", 1.0);
    // The new score can change the rank, so the standing is fetched again.
    if (self) self->LoadAllTimeLeaderboard();
  });
}

void CloudController::LoadAchievements() {
  if (!CloudEnabled()) return;
  cloudAchievementData.clear();
  // Raised before the sign-in check, so even a load that stops there cancels the one in flight. If
  // load 3 is pending when load 4 starts, the answer to 3 finds 4 and is dropped instead of
  // filling the emptied list.
  const int load = ++_achievementLoad;
  if (!platform().IsAuthenticated()) return;
  engine::Ref<CloudController> self(this);
  Guarded("loading achievements", [&] {
    platform().LoadAchievements([self, load](std::vector<PlatformAchievement> loaded) {
      if (!self || self->_achievementLoad != load) return;
      Guarded("loading achievements", [&] { self->AchievementsLoaded(loaded); });
    });
  });
}

void CloudController::AchievementsLoaded(const std::vector<PlatformAchievement>& loaded) {
  for (const PlatformAchievement& a : loaded) {
    const bool known = std::any_of(cloudAchievementData.begin(), cloudAchievementData.end(),
                                   [&](const CloudAchievement& c) { return c.id == a.id; });
    // Later entries with the same id are skipped; the first one wins.
    if (known) continue;
    CloudAchievement entry;
    entry.id = a.id;
    entry.completed = a.completed;
    entry.hidden = a.hidden;
    cloudAchievementData.push_back(std::move(entry));
  }
  if (!platform().IsAuthenticated()) return;
  engine::Ref<CloudController> self(this);
  // Descriptions are the second stage of the same load, so they reuse its number; a newer load
  // cancels both stages.
  const int load = _achievementLoad;
  platform().LoadAchievementDescriptions([self, load](std::vector<AchievementDescription> descriptions) {
    if (!self || self->_achievementLoad != load) return;
    Guarded("loading achievement descriptions", [&] { self->DescriptionsLoaded(descriptions); });
  });
}

void CloudController::DescriptionsLoaded(const std::vector<AchievementDescription>& descriptions) {
  for (const AchievementDescription& d : descriptions) {
    // Each description has its own guard, so a failure in one does not lose the rest.
    Guarded("reading an achievement description", [&] {
      const Achievements::Achievement* local = LocalAchievement(d.id);
      for (CloudAchievement& entry : cloudAchievementData) {
        if (entry.id != d.id) continue;
        entry.achievedDescription = d.achievedDescription;
        entry.title = d.title;
        entry.unachievedDescription = d.unachievedDescription;
        // The service's image and points come first and the local achievement fills the gaps: 0
        // points online with a local reward of 50 gives 50. Without a local match the icon stays
        // null and the points 0.
        entry.icon = d.image ? d.image : (local ? local->icon : nullptr);
        entry.points = d.points != 0 ? d.points : (local ? local->rewardedXp : 0);
      }
    });
  }
  // Done once for the whole batch, after the loop, not once per description.
  if (Achievements::AchievementsController* achievements = Achievements::AchievementsController::controller())
    achievements->AchievementsListPendingRefresh = true;
  if (!Achievements::AchievementsController::OnlineToOfflineMigrated)
    Achievements::AchievementsController::OnlineToOfflineDataMigration();
}

void CloudController::LoadAllTimeLeaderboard() { LoadLeaderboard(TimeScope::AllTime); }
void CloudController::LoadDailyLeaderboard() { LoadLeaderboard(TimeScope::Today); }

void CloudController::LoadLeaderboard(TimeScope scope) {
  if (!CloudEnabled()) return;
  const bool allTime = scope == TimeScope::AllTime;
  (allTime ? allTimeLeaderboardData : dailyLeaderboardData).clear();
  (allTime ? allTimeUserIds : dailyUserIds).clear();
  // Each time scope has its own counter. The screen starts both loads back to back, and with a
  // shared counter the second would discard the answer to the first.
  const int load = ++(allTime ? _allTimeLoad : _dailyLoad);
  // Announces the emptied list, so the screen drops its old rows even if no answer comes.
  onLeaderboardUpdatedE.Invoke();
  if (!platform().IsAuthenticated()) return;
  LeaderboardQuery query;
  query.leaderboardId = leaderboardId;
  query.userScope = UserScope::Global;
  query.timeScope = scope;
  query.from = 1;
  query.count = LeaderboardRows;
  engine::Ref<CloudController> self(this);
  Guarded("loading the leaderboard", [&] {
    platform().LoadScores(query, [self, scope, load](bool success, LeaderboardScores loaded) {
      if (!self || (scope == TimeScope::AllTime ? self->_allTimeLoad : self->_dailyLoad) != load) return;
      Guarded("loading the leaderboard", [&] { self->ScoresLoaded(scope, success, loaded); });
    });
  });
}

void CloudController::ScoresLoaded(TimeScope scope, bool success, const LeaderboardScores& loaded) {
  if (!success) {
    engine::Log::Warning("Cloud: the leaderboard did not load");
    return;
  }
  // No event is needed here: `LoadLeaderboard` has already announced the empty list. The player's
  // standing keeps its earlier values.
  if (loaded.scores.empty()) return;
  const bool allTime = scope == TimeScope::AllTime;
  if (const auto& own = loaded.localUserScore) {
    if (allTime) {
      AllTimeFormattedScore = own->formattedValue;
      AllTimeRank = own->rank;
      AllTimeScore = own->value;
      engine::RunStats::Set("leaderboard_all_time_rank", AllTimeRank);
      engine::RunStats::Set("leaderboard_all_time_score", static_cast<double>(AllTimeScore));
      // Another device of the same player may have destroyed more cities.
      using Statistics::StatisticsController;
      // The score has 64 bits and the statistic is set as an int, so 3,000,000,000 is capped at
      // 2,147,483,647. The statistic is only raised: 500 local against 300 online stays 500.
      const std::int64_t online = std::min<std::int64_t>(AllTimeScore, std::numeric_limits<std::int32_t>::max());
      if (StatisticsController::CitiesDestroyed() < online)
        StatisticsController::SetCitiesDestroyed(static_cast<int>(online));
    } else {
      DailyFormattedScore = own->formattedValue;
      DailyRank = own->rank;
      DailyScore = own->value;
    }
  }
  auto& rows = allTime ? allTimeLeaderboardData : dailyLeaderboardData;
  auto& ids = allTime ? allTimeUserIds : dailyUserIds;
  for (const LeaderboardScore& s : loaded.scores) {
    // The name stays empty until the profiles arrive; the row shows the user id meanwhile.
    rows.push_back({s.rank, s.userId, "", s.formattedValue});
    ids.push_back(s.userId);
  }
  // The first of two announcements: the rows appear now, and again with names once `UsersLoaded`
  // has run.
  onLeaderboardUpdatedE.Invoke();
  if (ids.empty() || !platform().IsAuthenticated()) return;
  engine::Ref<CloudController> self(this);
  const int load = allTime ? _allTimeLoad : _dailyLoad;
  platform().LoadUsers(ids, [self, scope, load](std::vector<UserProfile> profiles) {
    if (!self || (scope == TimeScope::AllTime ? self->_allTimeLoad : self->_dailyLoad) != load) return;
    Guarded("loading player names", [&] { self->UsersLoaded(scope, profiles); });
  });
}

void CloudController::UsersLoaded(TimeScope scope, const std::vector<UserProfile>& profiles) {
  auto& rows = scope == TimeScope::AllTime ? allTimeLeaderboardData : dailyLeaderboardData;
  // Profiles are matched by id, so their order and number need not agree with the rows. A row
  // without a profile keeps its empty name.
  for (const UserProfile& profile : profiles)
    for (CloudLeaderboard& row : rows)
      if (row.id == profile.id) row.username = profile.userName;
  onLeaderboardUpdatedE.Invoke();
}

void CloudController::ShowNativeAchievements() {
  if (CloudEnabled() && platform().IsAuthenticated()) platform().ShowAchievementsUI();
}

void CloudController::ShowLeaderboard() {
  if (CloudEnabled() && platform().IsAuthenticated()) platform().ShowLeaderboardUI();
}

}  // namespace Orvane::Cloud
