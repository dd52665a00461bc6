/*
 * Logs each request in public counters and lists, then answers through the callback before
 * returning, with the outcome the test has set.
 */
#include "game/framework/Cloud/RecordingSocialPlatform.h"

namespace Orvane::Cloud {

void RecordingSocialPlatform::Authenticate(Done done) {
  ++authenticateCalls;
  // Sticky: a later failed sign-in reports false but leaves the player signed in.
  _authenticated = _authenticated || signInSucceeds;
  if (done) done(signInSucceeds);
}

void RecordingSocialPlatform::ReportProgress(const std::string& achievementId, double progress, Done done) {
  reportedProgress.emplace_back(achievementId, progress);
  if (done) done(reportsSucceed);
}

void RecordingSocialPlatform::ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) {
  reportedScores.emplace_back(leaderboardId, score);
  if (done) done(reportsSucceed);
}

}  // namespace Orvane::Cloud
