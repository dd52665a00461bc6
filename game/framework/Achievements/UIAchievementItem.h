#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Orvane::Achievements {

class Achievement;
class UIAchievement;

/// One line of the achievements screen: icon or lock, title, description, reward and a
/// progress bar, coloured by the achievement's state.
class UIAchievementItem : public engine::Behaviour {
 public:
  /// The strip along the line's edge, tinted by state.
  engine::Ref<engine::Image> achievementColour;
  /// The achievement's online id.
  std::string GPCID;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Text> rewardedText;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Text> progressSliderText;
  engine::Ref<engine::Image> achievementIcon;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> lockOverlay;

  /// Shows `value` on this line; adds its reward to the level when it is unlocked.
  void SetOfflineValues(Achievement& value, UIAchievement& parent);
  void SetColour(bool IsUnlocked, bool IsHidden, UIAchievement& parent);

  /// (c + 1) / 2 in each channel, alpha kept.
  static engine::Color Lightened(const engine::Color& c);

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::Achievements
