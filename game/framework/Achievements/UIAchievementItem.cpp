/*
 * Fills one line of the achievements list from an achievement and colours it by its state. The
 * values are written first and the colours last, with the palette taken from the screen that owns
 * the line. Filling also has an effect outside the line: an unlocked achievement gives its reward
 * to the shared level controller. The achievement's flag and progress must be up to date
 * beforehand, as they are only read here.
 */
#include "game/framework/Achievements/UIAchievementItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/framework/Achievements/Achievement.h"
#include "game/framework/Achievements/UIAchievement.h"
#include "game/framework/Levels/LevelController.h"
#include "game/framework/Localisation/TextFormat.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Localisation/UILocalisedText.h"

namespace Orvane::Achievements {

using Localisation::TextFormat;
using Localisation::TextTable;

// Halfway from the colour to white, with alpha kept: a channel of 0.2 becomes 0.6, and 1.0 stays
// 1.0.
engine::Color UIAchievementItem::Lightened(const engine::Color& c) {
  return engine::Color((c.r + 1.0f) * 0.5f, (c.g + 1.0f) * 0.5f, (c.b + 1.0f) * 0.5f, c.a);
}

void UIAchievementItem::SetOfflineValues(Achievement& value, UIAchievement& parent) {
  GPCID = value.GPGCID;
  if (value.ShowsDetails()) {
    // The title at once; the description when the line is first shown (its own Start).
    if (titleText) {
      // An existing component is reused and given this achievement's key, otherwise one is
      // attached. The key must be set before UpdateLocale, which would otherwise work with the old
      // one.
      auto* title = titleText->gameObject().GetComponent<Localisation::UILocalisedText>();
      if (!title) title = &Localisation::UILocalisedText::Attach(*titleText, value.TitleKey());
      title->jsonKey = value.TitleKey();
      title->UpdateLocale();
    }
    if (descriptionText) {
      auto* description = descriptionText->gameObject().GetComponent<Localisation::UILocalisedText>();
      if (!description) description = &Localisation::UILocalisedText::Attach(*descriptionText, value.DescriptionKey());
      description->jsonKey = value.DescriptionKey();
    }
  } else {
    if (titleText) titleText->text = Achievement::HiddenText;
    if (descriptionText) descriptionText->text = Achievement::HiddenText;
  }
  if (rewardedText) rewardedText->text = TextFormat::Get("RewardXp", {std::to_string(value.rewardedXp)});
  if (progressSlider) {
    progressSlider->minValue = 0.0f;
    progressSlider->maxValue = static_cast<float>(value.completionCount);
    progressSlider->SetValueWithoutNotify(static_cast<float>(value.currentCount));
  }
  // Chosen by the count, not the unlocked flag: 3 of 10 reads "3/10", while 10 of 10 reads the
  // completed text.
  if (progressSliderText)
    progressSliderText->text = value.currentCount < value.completionCount
                                   ? TextFormat::Format("{0}/{1}", {std::to_string(value.currentCount),
                                                                             std::to_string(value.completionCount)})
                                   : TextTable::Get("AchievementCompleted");
  // An achievement without an icon leaves the sprite of the copied line in place.
  if (achievementIcon && value.icon) achievementIcon->sprite = engine::Sprite::Create(value.icon);
  SetColour(value.IsUnlocked(), value.hidden, parent);
  // Runs on every call, so filling the same line twice without resetting the level controller in
  // between hands over the reward twice.
  if (value.IsUnlocked())
    if (Levels::LevelController* level = Levels::LevelController::controller()) level->AddExperience(value.rewardedXp);
}

void UIAchievementItem::SetColour(bool IsUnlocked, bool IsHidden, UIAchievement& parent) {
  if (lockOverlay) lockOverlay->gameObject().SetActive(!IsUnlocked);
  if (achievementIcon) achievementIcon->gameObject().SetActive(IsUnlocked);
  engine::Color strip, text, progress;
  // Three cases: unlocked and not hidden takes the unlocked colours, unlocked and hidden the
  // secret ones, and anything locked the locked ones. A hidden achievement that is still locked
  // thus looks like any other locked line, apart from its placeholder texts.
  if (IsUnlocked && !IsHidden) {
    strip = parent.unlockedColour;
    text = parent.unlockedTextColour;
    progress = parent.unlockedColour;
    if (achievementIcon) achievementIcon->color = Lightened(parent.unlockedColour);
  } else if (IsUnlocked) {
    // Lines made by the list are already on at this point; this also covers one that was switched
    // off.
    gameObject().SetActive(true);
    strip = parent.secretColour;
    text = parent.secretTextColour;
    progress = parent.secretColour;
    if (achievementIcon) achievementIcon->color = Lightened(parent.secretColour);
  } else {
    strip = parent.lockedColour;
    text = parent.lockedTextColour;
    progress = parent.lockedTextColour;
    if (lockOverlay) lockOverlay->color = Lightened(parent.lockedColour);
  }
  if (achievementColour) achievementColour->color = strip;
  if (background) background->color = text;
  // The right-to-left copies take the colour from their plain text when they are filled.
  for (engine::Text* t : {titleText.Get(), descriptionText.Get(), rewardedText.Get()})
    if (t) {
      t->color = text;
      // The title was localised before this colour was set, so a copy filled then could not have
      // picked it up; it is coloured directly as well.
      if (auto* localised = t->gameObject().GetComponent<Localisation::UILocalisedText>())
        if (localised->tmpComponent) localised->tmpComponent->color = text;
    }
  // The bar's colour belongs to the image on its fill object, so a slider without a fill or an
  // image keeps its look.
  if (progressSlider && progressSlider->fillRect)
    if (auto* fill = progressSlider->fillRect->gameObject().GetComponent<engine::Image>()) fill->color = text;
  if (progressSliderText) progressSliderText->color = progress;
}

void UIAchievementItem::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("achievementColour", achievementColour);
  v("GPCID", GPCID);
  v("titleText", titleText);
  v("descriptionText", descriptionText);
  v("rewardedText", rewardedText);
  v("progressSlider", progressSlider);
  v("progressSliderText", progressSliderText);
  v("achievementIcon", achievementIcon);
  v("background", background);
  v("lockOverlay", lockOverlay);
}

}  // namespace Orvane::Achievements
