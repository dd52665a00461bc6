#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "game/framework/Cloud/CloudAchievement.h"
#include "game/framework/Cloud/CloudLeaderboard.h"
#include "game/framework/Cloud/SocialPlatform.h"
#include "game/framework/Utilities/Singleton.h"

namespace Orvane::Achievements {
class AchievementsController;
}

namespace Orvane::Cloud {

/// Connects the local achievements and the cities-destroyed leaderboard to the online game
/// service. One instance, kept across scene loads. Every request is skipped while online play
/// is off or the player is not signed in; lists are emptied when a load starts and refilled
/// by the service's answers.
class CloudController : public Utilities::Singleton<CloudController> {
 public:
  /// What the standing reads before any score has loaded.
  static constexpr const char* Unranked = "Unranked";
  /// Rows asked for per leaderboard.
  static constexpr int LeaderboardRows = 10;

  /// The live controller, or null.
  static CloudController* controller() { return instance(); }
  /// The activated service; offline (LocalSocialPlatform) until one is set.
  static SocialPlatform& platform();
  /// Activates a service (the game's start-up, tests); null goes back to the local one.
  static void SetPlatform(std::shared_ptr<SocialPlatform> platform);

  /// Online play is on: the integer under "CloudEnabled" is 1 (absent means off).
  static bool CloudEnabled();
  static void SetCloudEnabled(bool enabled);

  /// Raised when the leaderboard rows, their names or the player's standing change.
  static inline engine::Event<> onLeaderboardUpdatedE;

  /// Set on the template.
  engine::Ref<Achievements::AchievementsController> achievementsController;
  /// The game's one leaderboard on the service; set on the template.
  std::string leaderboardId;
  /// The service's achievements, as loaded.
  std::vector<CloudAchievement> cloudAchievementData;

  /// The local player's standing; "Unranked" and 0 before any load.
  std::string AllTimeFormattedScore = Unranked;
  std::int64_t AllTimeScore = 0;
  std::int32_t AllTimeRank = 0;
  std::string DailyFormattedScore = Unranked;
  std::int64_t DailyScore = 0;
  std::int32_t DailyRank = 0;

  std::vector<CloudLeaderboard> allTimeLeaderboardData;
  std::vector<CloudLeaderboard> dailyLeaderboardData;
  /// The rows' player identifiers, in the same order.
  std::vector<std::string> allTimeUserIds;
  std::vector<std::string> dailyUserIds;

  /// Signs the player in when online play is on; after a sign-in the local unlocks are
  /// copied online once per run, and the achievements and the all-time leaderboard load.
  void AuthenticateUser();
  /// The signed-in flag now; starts a sign-in when not signed in.
  static bool IsSocialAuthenticated();
  /// Reports the achievement as complete; on success the achievements load again.
  void UnlockAchievement(const std::string& id);
  /// On success logs "Posted Score: N" and loads the all-time leaderboard again.
  void AddToLeaderboard(const std::string& leaderboardId, std::int64_t score);

  /// The player's achievements, then their descriptions; then the online unlocks are
  /// copied to the local achievements once per run.
  void LoadAchievements();
  /// The top rows for all time or today, the player's standing, then the players' names.
  /// The all-time load raises the local cities-destroyed count to the online one.
  void LoadAllTimeLeaderboard();
  void LoadDailyLeaderboard();
  /// The service's own screens.
  void ShowNativeAchievements();
  void ShowLeaderboard();

  const std::vector<CloudAchievement>& RetrieveAchievements() const { return cloudAchievementData; }
  const std::vector<CloudLeaderboard>& RetrieveAllTimeLeaderboardScore() const { return allTimeLeaderboardData; }
  const std::vector<CloudLeaderboard>& RetrieveDailyLeaderboardScore() const { return dailyLeaderboardData; }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  void AchievementsLoaded(const std::vector<PlatformAchievement>& loaded);
  void DescriptionsLoaded(const std::vector<AchievementDescription>& descriptions);
  void LoadLeaderboard(TimeScope scope);
  void ScoresLoaded(TimeScope scope, bool success, const LeaderboardScores& loaded);
  void UsersLoaded(TimeScope scope, const std::vector<UserProfile>& profiles);

  /// Bumped when a load starts, so that the answer to an older one is dropped rather than
  /// added to the newer one's rows.
  int _achievementLoad = 0;
  int _allTimeLoad = 0;
  int _dailyLoad = 0;
};

}  // namespace Orvane::Cloud
