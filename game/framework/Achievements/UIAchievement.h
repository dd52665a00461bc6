#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"
#include "game/framework/Achievements/UIAchievementItem.h"

namespace engine {
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace Orvane::Achievements {

/// The achievements screen: one line per achievement in the controller's order, and the
/// player level computed from the unlocked ones. Also holds the framework's shared colours
/// for on/off controls.
class UIAchievement : public engine::Behaviour {
 public:
  static inline engine::Ref<UIAchievement> instance;

  /// The line that is copied once per achievement.
  engine::Ref<UIAchievementItem> uIAchievementItemObj;
  /// Holds the lines, one under the other, `linePitch` apart.
  engine::Ref<engine::RectTransform> achievementContentPanel;
  float linePitch = 160.0f;

  engine::Color unlockedColour = engine::Color::FromHex(0xD08A1E);
  engine::Color unlockedTextColour = engine::Color::FromHex(0xFFF4D6);
  engine::Color lockedColour = engine::Color::FromHex(0x5B6770);
  engine::Color lockedTextColour = engine::Color::FromHex(0xAEB8BF);
  engine::Color secretColour = engine::Color::FromHex(0xB07CE8);
  engine::Color secretTextColour = engine::Color::FromHex(0xE9DDFB);
  engine::Color selectedColor = engine::Color::FromHex(0xE8743B);
  engine::Color selectedIconColor = engine::Color::White();
  engine::Color unselectedColor = engine::Color::FromHex(0x2F3A40);
  engine::Color unselectedIconColor = engine::Color::FromHex(0x8E9AA3);

  /// Shown only while the player is signed in to the online service.
  engine::Ref<engine::GameObject> leaderboardButton;
  engine::Ref<engine::Text> currentLevelText;
  engine::Ref<engine::Text> experienceText;
  engine::Ref<engine::Slider> experienceSlider;
  std::vector<engine::Ref<UIAchievementItem>> uiAchievementObjects;
  /// Fills of the list since the program started (the run's figure "achievement_list_fills").
  static inline int fills = 0;

  /// Empties the list and fills it again from the achievements, with the level.
  void RefreshAchievementsContentPanel();
  void ClearAchievementsContentPanel();
  void PopulateOfflineAchievements();
  void PopulateLevelInformation();
  void UpdateLevelInformation();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Unshared<engine::Subscription> _languageChanged;
};

}  // namespace Orvane::Achievements
