/*
 * Reacts to the object leaving view by recording a run figure and asking for the achievement.
 */
#include "game/airdefence/RocketBuilding.h"

#include "engine/base/RunStats.h"
#include "game/framework/Achievements/AchievementsController.h"

void RocketBuilding::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("GravityGrabbed", GravityGrabbed);
}

void RocketBuilding::OnBecameInvisible() {
  // Without the grab, a camera merely turning away would count.
  if (!GravityGrabbed) return;
  // Set and not added, so repeated calls leave it at 1.
  engine::RunStats::Set("rocket_blast_off", 1.0);
  if (auto* achievements = Orvane::Achievements::AchievementsController::controller())
    achievements->FindAndUnlockAchievement(1, Orvane::Achievements::AchievementType::BLAST_OFF);
}
