/*
 * Switches off a set of panels and then reports to the achievements controller. Panel refs that
 * are unset are skipped, and without a controller the panels still close but nothing is unlocked.
 */
#include "game/ui/CustomizationPanel.h"

#include "game/framework/Achievements/AchievementType.h"
#include "game/framework/Achievements/AchievementsController.h"

void CustomizationPanel::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("_panels", _panels);
}

void CustomizationPanel::HidePanels() {
  for (auto& panel : _panels)
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
  if (auto* achievements = Orvane::Achievements::AchievementsController::controller())
    achievements->FindAndUnlockAchievement(1, Orvane::Achievements::AchievementType::THE_ARTIST);
}
