#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace Orvane::Cloud {

/// The player's state of one achievement, as the service keeps it.
struct PlatformAchievement {
  std::string id;
  bool completed = false;
  bool hidden = false;
};

/// How the service describes one achievement.
struct AchievementDescription {
  std::string id;
  std::string title;
  std::string achievedDescription;
  std::string unachievedDescription;
  /// None when the service has no picture for it.
  std::shared_ptr<engine::Texture> image;
  std::int32_t points = 0;
};

/// Whose scores a leaderboard query ranks.
enum class UserScope { Global, FriendsOnly };
/// Which scores a leaderboard query ranks: those posted today, in the last seven days, or ever.
enum class TimeScope { Today, Week, AllTime };

/// One leaderboard query: ranks `from` (1 is the top) to `from + count - 1`.
struct LeaderboardQuery {
  std::string leaderboardId;
  UserScope userScope = UserScope::Global;
  TimeScope timeScope = TimeScope::AllTime;
  int from = 1;
  int count = 10;
};

/// One player's standing on a leaderboard.
struct LeaderboardScore {
  std::string userId;
  std::int32_t rank = 0;
  std::int64_t value = 0;
  std::string formattedValue;
};

/// A leaderboard query's answer: the rows asked for, in rank order, and the local player's
/// own standing (none while the player has no score in that scope).
struct LeaderboardScores {
  std::vector<LeaderboardScore> scores;
  std::optional<LeaderboardScore> localUserScore;
};

/// A player as the service names them.
struct UserProfile {
  std::string id;
  std::string userName;
};

/// The online game service as the controller reaches it. Results arrive through the
/// callbacks, on the main thread, possibly before the call returns. A callback may be null.
class SocialPlatform {
 public:
  using Done = std::function<void(bool success)>;
  using AchievementsLoaded = std::function<void(std::vector<PlatformAchievement>)>;
  using DescriptionsLoaded = std::function<void(std::vector<AchievementDescription>)>;
  using ScoresLoaded = std::function<void(bool success, LeaderboardScores)>;
  using UsersLoaded = std::function<void(std::vector<UserProfile>)>;

  virtual ~SocialPlatform() = default;
  /// Signs the local player in.
  virtual void Authenticate(Done done) = 0;
  virtual bool IsAuthenticated() const = 0;
  /// The signed-in player's identifier; empty while nobody is signed in.
  virtual std::string LocalUserId() const = 0;

  /// The signed-in player's achievements (nothing while nobody is signed in).
  virtual void LoadAchievements(AchievementsLoaded done) = 0;
  /// The texts, pictures and points of every achievement of the game.
  virtual void LoadAchievementDescriptions(DescriptionsLoaded done) = 0;
  /// Progress in percent; 100 unlocks.
  virtual void ReportProgress(const std::string& achievementId, double progress, Done done) = 0;

  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) = 0;
  virtual void LoadScores(const LeaderboardQuery& query, ScoresLoaded done) = 0;
  /// The profiles of those identifiers that the service knows, in any order.
  virtual void LoadUsers(const std::vector<std::string>& userIds, UsersLoaded done) = 0;

  /// The service's own achievements and leaderboard screens.
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;
};

}  // namespace Orvane::Cloud
