#include "game/framework/Levels/LevelController.h"

#include <algorithm>

namespace Orvane::Levels {

void LevelController::AddExperience(int experience) { HoldingXP += experience; }

void LevelController::CalculateExperience() {
  // Computed from the total each time rather than added to CurrentLevel, so that a second
  // call without a Reset does not raise the level again and push XP below zero.
  const int total = std::max(0, HoldingXP);
  if (Increment <= 0) {
    CurrentLevel = 1;
    XP = total;
    return;
  }
  CurrentLevel = 1 + total / Increment;
  XP = total - Increment * (CurrentLevel - 1);
}

void LevelController::Reset() {
  XP = 0;
  HoldingXP = 0;
  CurrentLevel = 1;
}

std::string LevelController::LevelText() const { return "Level " + std::to_string(CurrentLevel); }
std::string LevelController::ExperienceText() const { return std::to_string(XP) + "/" + std::to_string(Increment); }

void LevelController::Fields(engine::FieldVisitor& v) {
  Singleton::Fields(v);
  v("CurrentLevel", CurrentLevel);
  v("Increment", Increment);
  v("XP", XP);
  v("HoldingXP", HoldingXP);
}

void LevelController::Awake() {
  Singleton::Awake();
  if (instance() != this) return;
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Orvane::Levels
