#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/framework/Cloud/SocialPlatform.h"

namespace Orvane::Cloud {

/// A stand-in service for tests: answers at once with what the test set and records every
/// request.
class RecordingSocialPlatform final : public SocialPlatform {
 public:
  /// Whether the next sign-ins, reports and score loads succeed.
  bool signInSucceeds = true;
  bool reportsSucceed = true;
  bool scoresLoadSucceeds = true;
  std::string localUserId = "recorded-player";

  /// What the loads answer (achievements only once signed in).
  std::vector<PlatformAchievement> achievements;
  std::vector<AchievementDescription> descriptions;
  /// Answer to every score query, whatever it asks.
  LeaderboardScores scores;
  std::vector<UserProfile> profiles;

  int authenticateCalls = 0;
  int achievementLoads = 0;
  int descriptionLoads = 0;
  int achievementsScreens = 0;
  int leaderboardScreens = 0;
  /// Achievement identifiers with the progress reported for them, in call order.
  std::vector<std::pair<std::string, double>> reportedProgress;
  /// Leaderboard identifiers with the scores reported to them, in call order.
  std::vector<std::pair<std::string, std::int64_t>> reportedScores;
  std::vector<LeaderboardQuery> scoreQueries;
  /// The identifier lists asked for profiles, in call order.
  std::vector<std::vector<std::string>> userQueries;

  void Authenticate(Done done) override;
  bool IsAuthenticated() const override { return _authenticated; }
  std::string LocalUserId() const override { return _authenticated ? localUserId : ""; }

  void LoadAchievements(AchievementsLoaded done) override;
  void LoadAchievementDescriptions(DescriptionsLoaded done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;

  void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
  void LoadScores(const LeaderboardQuery& query, ScoresLoaded done) override;
  void LoadUsers(const std::vector<std::string>& userIds, UsersLoaded done) override;

  void ShowAchievementsUI() override { ++achievementsScreens; }
  void ShowLeaderboardUI() override { ++leaderboardScreens; }

 private:
  bool _authenticated = false;
};

}  // namespace Orvane::Cloud
