#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/framework/Cloud/CloudAchievement.h"
#include "game/framework/Cloud/SocialPlatform.h"
#include "game/framework/Utilities/Singleton.h"

namespace Orvane::Achievements {
class AchievementsController;
}

namespace Orvane::Cloud {

/// Connects the local achievements and the cities-destroyed leaderboard to the online game
/// service. One instance, kept across scene loads. Every request is skipped while online play
/// is off or the player is not signed in.
class CloudController : public Utilities::Singleton<CloudController> {
 public:
  /// The live controller, or null.
  static CloudController* controller() { return instance(); }
  /// The activated service; offline (LocalSocialPlatform) until one is set.
  static SocialPlatform& platform();
  /// Activates a service (the game's start-up, tests); null goes back to offline.
  static void SetPlatform(std::shared_ptr<SocialPlatform> platform);

  /// Online play is on: the integer under "CloudEnabled" is 1 (absent means off).
  static bool CloudEnabled();
  static void SetCloudEnabled(bool enabled);

  /// Set on the template.
  engine::Ref<Achievements::AchievementsController> achievementsController;
  /// The service's achievements, as loaded.
  std::vector<CloudAchievement> cloudAchievementData;

  /// Signs the player in when online play is on; after a sign-in the local unlocks are
  /// copied online once per run.
  void AuthenticateUser();
  /// The signed-in flag now; starts a sign-in when not signed in.
  static bool IsSocialAuthenticated();
  /// Reports the achievement as complete.
  void UnlockAchievement(const std::string& id);
  void AddToLeaderboard(const std::string& leaderboardId, std::int64_t score);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
};

}  // namespace Orvane::Cloud
