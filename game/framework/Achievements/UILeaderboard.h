#pragma once
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Orvane::Tween {
class WindowTween;
}
namespace Orvane::Localisation {
class UILocalisedText;
}

namespace Orvane::Achievements {

/// The leaderboard screen: the loaded rows for all time and for today, each under the
/// player's own standing ("Personal Rank: {0} | {1}", "Unranked" before any score). It loads
/// both leaderboards each time its window opens and follows every answer and language change.
class UILeaderboard : public engine::Behaviour {
 public:
  /// The screen, set when created.
  static inline engine::Ref<UILeaderboard> instance;

  /// The row template (a `UILeaderboardItem`, switched off).
  engine::Ref<engine::GameObject> uiLeaderboardItemObj;
  engine::Ref<engine::Transform> allTimeLeaderboardContentPanel;
  engine::Ref<engine::Transform> dailyLeaderboardContentPanel;
  engine::Color firstPlaceColour{1.0f, 0.8f, 0.2f, 1.0f};
  engine::Color secondPlaceColour{0.8f, 0.84f, 0.9f, 1.0f};
  engine::Color thirdPlaceColour{0.85f, 0.55f, 0.3f, 1.0f};
  engine::Ref<engine::Text> leaderboardRankAllTime;
  engine::Ref<engine::Text> leaderboardRankDaily;
  /// Why there are no rows, when there are none: its key is set and its object shown (optional).
  engine::Ref<Localisation::UILocalisedText> statusText;
  /// The screen's window; each time it starts opening the leaderboards load again (optional).
  engine::Ref<Tween::WindowTween> windowTween;

  /// Both panels emptied and filled again from the controller's lists.
  void RefreshLeaderboardContentPanels();
  /// Empties both panels.
  void ClearLeaderboardsPane();
  void PopulateAllTimeLeaderboard();
  void PopulateDailyLeaderboard();
  /// Asks the controller for both leaderboards and shows what it has now.
  void LoadLeaderboards();

  /// "Personal Rank: {0} | {1}" in the current language, with "-" and "Unranked" while unranked.
  static std::string PersonalRankText(int rank, const std::string& formattedScore);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Populate(bool allTime);
  void ShowStatus();
  bool _wasOpen = false;
  engine::Unshared<engine::Subscription> _leaderboardUpdated;
  engine::Unshared<engine::Subscription> _languageChanged;
};

}  // namespace Orvane::Achievements
