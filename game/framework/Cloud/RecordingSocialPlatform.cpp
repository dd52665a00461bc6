/*
 * Records each request in public counters and lists, then answers at once from values the test has
 * set. Reports are only recorded: they do not alter the achievements or scores that later loads
 * return.
 */
#include "game/framework/Cloud/RecordingSocialPlatform.h"

#include <algorithm>

namespace Orvane::Cloud {

void RecordingSocialPlatform::Authenticate(Done done) {
  ++authenticateCalls;
  // A failed attempt does not sign out a player who is already signed in, although the callback
  // then reports false.
  _authenticated = _authenticated || signInSucceeds;
  if (done) done(signInSucceeds);
}

void RecordingSocialPlatform::LoadAchievements(AchievementsLoaded done) {
  ++achievementLoads;
  if (done) done(_authenticated ? achievements : std::vector<PlatformAchievement>{});
}

void RecordingSocialPlatform::LoadAchievementDescriptions(DescriptionsLoaded done) {
  ++descriptionLoads;
  if (done) done(descriptions);
}

void RecordingSocialPlatform::ReportProgress(const std::string& achievementId, double progress, Done done) {
  reportedProgress.emplace_back(achievementId, progress);
  if (done) done(reportsSucceed);
}

void RecordingSocialPlatform::ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) {
  reportedScores.emplace_back(leaderboardId, score);
  if (done) done(reportsSucceed);
}

void RecordingSocialPlatform::LoadScores(const LeaderboardQuery& query, ScoresLoaded done) {
  scoreQueries.push_back(query);
  // On failure the prepared scores are held back and an empty answer is passed.
  if (done) done(scoresLoadSucceeds, scoresLoadSucceeds ? scores : LeaderboardScores{});
}

void RecordingSocialPlatform::LoadUsers(const std::vector<std::string>& userIds, UsersLoaded done) {
  userQueries.push_back(userIds);
  std::vector<UserProfile> found;
  // Profiles come back in the order the test set them, not in the order asked, and unknown
  // identifiers are dropped.
  for (const UserProfile& p : profiles)
    if (std::find(userIds.begin(), userIds.end(), p.id) != userIds.end()) found.push_back(p);
  if (done) done(std::move(found));
}

}  // namespace Orvane::Cloud
