#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/framework/Cloud/SocialPlatform.h"

namespace Orvane::Cloud {

/// A stand-in service for tests: records every request and answers at once.
class RecordingSocialPlatform final : public SocialPlatform {
 public:
  /// Whether the next sign-ins and reports succeed.
  bool signInSucceeds = true;
  bool reportsSucceed = true;

  int authenticateCalls = 0;
  /// Achievement identifiers with the progress reported for them, in call order.
  std::vector<std::pair<std::string, double>> reportedProgress;
  /// Leaderboard identifiers with the scores reported to them, in call order.
  std::vector<std::pair<std::string, std::int64_t>> reportedScores;

  void Authenticate(Done done) override;
  bool IsAuthenticated() const override { return _authenticated; }
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;

 private:
  bool _authenticated = false;
};

}  // namespace Orvane::Cloud
