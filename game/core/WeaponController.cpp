/*
 * Publishes the live instance and checks the stored use flags of the listed weapons.
 */
#include "game/core/WeaponController.h"

#include "engine/storage/KeyValueStore.h"
#include "game/framework/Achievements/AchievementsController.h"

void WeaponController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("weaponsList", weaponsList);
}

void WeaponController::Awake() { Instance = this; }

void WeaponController::OnDestroy() {
  // A later Awake may have put another instance here, and that reference must survive.
  if (Instance == this) Instance.Reset();
}

void WeaponController::ValidateWeaponsUsed() {
  if (weaponsList.empty()) return;
  bool allUsed = true;
  for (const auto& weapon : weaponsList) {
    // A null entry counts as unused, so it holds back the achievement.
    const int used = weapon ? engine::KeyValueStore::GetInt(weapon->name, 0) : 0;
    if (used == 0) allUsed = false;
  }
  using Orvane::Achievements::AchievementsController;
  if (allUsed)
    if (AchievementsController* c = AchievementsController::controller())
      c->FindAndUnlockAchievement(1, Orvane::Achievements::AchievementType::WEAPONSMITH);
}
