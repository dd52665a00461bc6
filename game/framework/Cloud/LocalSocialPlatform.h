#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/framework/Cloud/SocialPlatform.h"

namespace Orvane::Cloud {

/// The service of a machine that reaches none: it signs in as the local player, keeps the
/// achievements reported to it and every score posted in the key-value store (under keys that
/// begin with "LocalSocial."), and answers leaderboard queries from them: the player's best
/// posted in the asked time scope, ranked first, for the player is the only one on it.
/// Its achievements are the game's own list (`AchievementsController::AchievementList`),
/// named by their online ids, with their texts in the current language.
class LocalSocialPlatform final : public SocialPlatform {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  /// The local player's identifier.
  static constexpr const char* LocalPlayerId = "local-player";

  /// The service's own screens are the game's windows: the scene that has one sets its
  /// opener here (an opener that finds its window gone does nothing).
  static inline std::function<void()> achievementsScreen;
  static inline std::function<void()> leaderboardScreen;

  /// `clock` gives the moment a score is posted and the "now" of a query; none: the system's.
  explicit LocalSocialPlatform(Clock clock = nullptr);

  void Authenticate(Done done) override;
  bool IsAuthenticated() const override { return _authenticated; }
  std::string LocalUserId() const override;

  void LoadAchievements(AchievementsLoaded done) override;
  void LoadAchievementDescriptions(DescriptionsLoaded done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;

  void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
  void LoadScores(const LeaderboardQuery& query, ScoresLoaded done) override;
  void LoadUsers(const std::vector<std::string>& userIds, UsersLoaded done) override;

  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;

  /// One posted score as kept: when (seconds since 1970, UTC), the local calendar day then
  /// ("2027-01-04") and the value.
  struct PostedScore {
    std::int64_t time = 0;
    std::string day;
    std::int64_t value = 0;
  };
  /// Every score posted to `leaderboardId`, oldest first; damaged entries are left out, and a
  /// kept count beyond the kept entries ends with the last one.
  static std::vector<PostedScore> History(const std::string& leaderboardId);

 private:
  std::chrono::system_clock::time_point Now() const;
  Clock _clock;
  bool _authenticated = false;
};

}  // namespace Orvane::Cloud
