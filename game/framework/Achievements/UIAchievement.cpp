/*
 * Rebuilds the achievements list and derives the player level from it. A refresh empties the
 * panel, resets the shared level controller and copies the template line for each achievement; an
 * unlocked line hands its reward to the level controller while it is being filled. The level is
 * therefore calculated and shown only after the last line. A language change repeats the whole
 * refresh while the list is visible.
 */
#include "game/framework/Achievements/UIAchievement.h"

#include "engine/base/RunStats.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Cloud/CloudController.h"
#include "game/framework/Levels/LevelController.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/TextFormat.h"
#include "game/framework/Localisation/UIRightToLeftMirror.h"
#include "game/framework/Utilities/TransformEx.h"

namespace Orvane::Achievements {


void UIAchievement::RefreshAchievementsContentPanel() {
  ClearAchievementsContentPanel();
  Levels::LevelController* level = Levels::LevelController::controller();
  // Every fill hands over the rewards of all unlocked lines again, so the level controller has to
  // start afresh before the lines are made.
  if (level) level->Reset();
  if (currentLevelText) currentLevelText->text.clear();
  if (experienceText) experienceText->text.clear();
  if (leaderboardButton) {
    leaderboardButton->SetActive(Cloud::CloudController::IsSocialAuthenticated());
  }
  PopulateOfflineAchievements();
}

void UIAchievement::ClearAchievementsContentPanel() {
  uiAchievementObjects.clear();
  if (achievementContentPanel) Utilities::TransformEx::Clear(achievementContentPanel->transform());
}

void UIAchievement::PopulateOfflineAchievements() {
  AchievementsController* controller = AchievementsController::controller();
  engine::Scene* scene = gameObject().scene();
  const auto* localisation = Localisation::LocalisationController::controller.Get();
  const bool rightToLeft = localisation && localisation->RightToLeftLanguage();
  // If one of these is missing no line is made, yet the fill is still counted and the level still
  // shown.
  if (controller && scene && uIAchievementItemObj && achievementContentPanel) {
    float y = 0.0f;
    for (const auto& achievement : controller->achievements) {
      // Comes before the line is filled, because its texts, colours and reward depend on the flag
      // and progress read here.
      achievement->InitialiseAchievement();
      engine::GameObject& line = scene->Instantiate(uIAchievementItemObj->gameObject(), &achievementContentPanel->transform());
      line.name = "Achievement" + achievement->name;
      line.SetActive(true);
      if (auto* rt = line.GetComponent<engine::RectTransform>()) rt->anchoredPosition = {0.0f, y};
      // Lines run downwards from 0: at a pitch of 160, three lines sit at 0, -160 and -320 and
      // leave y at -480, so the panel becomes 480 tall. The step precedes the item check, so a
      // copy without an item still takes up its slot.
      y -= linePitch;
      auto* item = line.GetComponent<UIAchievementItem>();
      if (!item) continue;
      item->SetOfflineValues(*achievement, *this);
      // After the texts are localised, which mirror their own right-to-left copies.
      if (rightToLeft) Localisation::UIRightToLeftMirror::MirrorChildren(line.transform());
      uiAchievementObjects.emplace_back(item);
    }
    // Tall enough for every line, so the view scrolls to the last one.
    achievementContentPanel->sizeDelta.y = -y;
  }
  ++fills;
  engine::RunStats::Set("achievement_list_fills", fills);
  engine::RunStats::Set("achievement_lines", static_cast<double>(uiAchievementObjects.size()));
  PopulateLevelInformation();
}

void UIAchievement::PopulateLevelInformation() {
  if (Levels::LevelController* level = Levels::LevelController::controller()) level->CalculateExperience();
  UpdateLevelInformation();
}

void UIAchievement::UpdateLevelInformation() {
  const Levels::LevelController* level = Levels::LevelController::controller();
  // Without a level controller the texts stay as they are, which after a refresh means empty.
  if (!level) return;
  using Localisation::TextFormat;
  if (currentLevelText) currentLevelText->text = TextFormat::Get("LevelNumber", {std::to_string(level->CurrentLevel)});
  if (experienceText)
    experienceText->text =
        TextFormat::Format("{0}/{1}", {std::to_string(level->XP), std::to_string(level->Increment)});
  // The bar spans one increment: 200 XP with an increment of 500 fills two fifths of it.
  if (experienceSlider) {
    experienceSlider->minValue = 0.0f;
    experienceSlider->maxValue = static_cast<float>(level->Increment);
    experienceSlider->SetValueWithoutNotify(static_cast<float>(level->XP));
  }
}

// The list of lines is left out, since each fill rebuilds it.
void UIAchievement::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("uIAchievementItemObj", uIAchievementItemObj);
  v("achievementContentPanel", achievementContentPanel);
  v("linePitch", linePitch);
  v("unlockedColour", unlockedColour);
  v("unlockedTextColour", unlockedTextColour);
  v("lockedColour", lockedColour);
  v("lockedTextColour", lockedTextColour);
  v("secretColour", secretColour);
  v("secretTextColour", secretTextColour);
  v("selectedColor", selectedColor);
  v("selectedIconColor", selectedIconColor);
  v("unselectedColor", unselectedColor);
  v("unselectedIconColor", unselectedIconColor);
  v("leaderboardButton", leaderboardButton);
  v("currentLevelText", currentLevelText);
  v("experienceText", experienceText);
  v("experienceSlider", experienceSlider);
}

void UIAchievement::Awake() { instance = this; }

// Enabling only subscribes and does not fill the list. The callback holds a Ref and tests it, so
// it does nothing once the screen is gone.
void UIAchievement::OnEnable() {
  // The formatted texts (reward, progress, level) and the line layout follow a new language.
  engine::Ref<UIAchievement> self(this);
  *_languageChanged = Localisation::LocalisationController::onLanguageChangedE.Subscribe([self] {
    // Only while the list is shown; a closed screen is filled when it opens.
    if (self && self->achievementContentPanel && self->achievementContentPanel->gameObject().ActiveInHierarchy())
      self->RefreshAchievementsContentPanel();
  });
}

void UIAchievement::OnDisable() { _languageChanged->Reset(); }

void UIAchievement::OnDestroy() {
  // Another screen may have taken over the shared reference in its own Awake; only the current
  // holder clears it.
  if (instance.Get() == this) instance = nullptr;
}

}  // namespace Orvane::Achievements
