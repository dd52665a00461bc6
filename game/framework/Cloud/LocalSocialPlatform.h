#pragma once
#include "game/framework/Cloud/SocialPlatform.h"

namespace Orvane::Cloud {

/// The service when none is reachable: sign-in fails and every request reports failure,
/// so the game plays offline with its local achievements.
class LocalSocialPlatform final : public SocialPlatform {
 public:
  void Authenticate(Done done) override;
  bool IsAuthenticated() const override { return false; }
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
};

}  // namespace Orvane::Cloud
