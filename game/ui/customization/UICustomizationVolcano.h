/*
 * Edits one integer, the volcano's fireball count: the panel base finds the record, and the value
 * held here clamps the count and writes it to its text.
 */
#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The volcano's panel: how many fireballs it throws.
class UICustomizationVolcano
    : public UICustomizationRecordPanel<VolcanoSettings, &WeaponSettings::VolcanoSettings,
                                        &WeaponDefaults::DefaultVolcanoSettings> {
 public:
  UICustomizationValue<int> _ballsToFire{0, 100, {}};

  void UpdateBallsToFire(int step) { Step(_ballsToFire, &VolcanoSettings::NumFireBalls, step); }
  void DisplayBallsToFire(int value) const { _ballsToFire.Display(value); }
  // With the limits set above, 105 gives 100 and -5 gives 0.
  int ClampBallsToFireValue(int value) const { return _ballsToFire.Clamp(value); }
  void DisplayValues() override { Show(_ballsToFire, &VolcanoSettings::NumFireBalls); }
  void Fields(engine::FieldVisitor& v) override {
    UICustomizationBase::Fields(v);
    _ballsToFire.Fields(v, "_minBallsToFire", "_maxBallsToFire", "_ballsToFire");
  }
};
