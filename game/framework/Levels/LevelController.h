#pragma once
#include <string>

#include "game/framework/Utilities/Singleton.h"

namespace Orvane::Levels {

/// The player level: experience collected from the unlocked achievements, Increment points
/// per level. Not stored; the achievements screen recomputes it on every fill. One instance,
/// kept across scene loads.
class LevelController : public Utilities::Singleton<LevelController> {
 public:
  /// The live controller, or null.
  static LevelController* controller() { return instance(); }

  int CurrentLevel = 1;
  /// Experience points per level.
  int Increment = 150;
  /// Points within the current level.
  int XP = 0;
  /// All points collected.
  int HoldingXP = 0;

  void AddExperience(int experience);
  /// CurrentLevel = 1 + HoldingXP / Increment and XP the remainder; calling it twice gives
  /// the same level.
  void CalculateExperience();
  void Reset();
  /// "Level {0}" and "{0}/{1}" (XP of Increment), as the achievements screen shows them.
  std::string LevelText() const;
  std::string ExperienceText() const;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace Orvane::Levels
