#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Orvane::Cloud {

/// The online game service as the controller reaches it. Results arrive through the
/// callbacks, on the main thread, possibly before the call returns.
class SocialPlatform {
 public:
  using Done = std::function<void(bool success)>;

  virtual ~SocialPlatform() = default;
  /// Signs the local player in.
  virtual void Authenticate(Done done) = 0;
  virtual bool IsAuthenticated() const = 0;
  /// Progress in percent; 100 unlocks.
  virtual void ReportProgress(const std::string& achievementId, double progress, Done done) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) = 0;
};

}  // namespace Orvane::Cloud
