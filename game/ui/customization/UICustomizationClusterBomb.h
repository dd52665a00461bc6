/*
 * Edits a single whole number of the cluster bomb record, with the stepping, filling and reset
 * logic inherited from the record panel.
 */
#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The cluster bomb's panel: how many bomblets it scatters, at least one.
class UICustomizationClusterBomb
    : public UICustomizationRecordPanel<ClusterBombSettings, &WeaponSettings::ClusterBombSettings,
                                        &WeaponDefaults::DefaultClusterBombSettings> {
 public:
  UICustomizationValue<int> _bombsToSpawn{1, 100, {}};

  // Step deduces one type from both the field and the step, so the step has to be an int like the
  // field; a float step would not compile.
  void UpdateBombsToSpawn(int step) { Step(_bombsToSpawn, &ClusterBombSettings::BombsToSpawn, step); }
  void DisplayBombsToSpawn(int value) const { _bombsToSpawn.Display(value); }
  int ClampBombsToSpawnValue(int value) const { return _bombsToSpawn.Clamp(value); }
  void DisplayValues() override { Show(_bombsToSpawn, &ClusterBombSettings::BombsToSpawn); }
  void Fields(engine::FieldVisitor& v) override {
    UICustomizationBase::Fields(v);
    _bombsToSpawn.Fields(v, "_minBombsToSpawn", "_maxBombsToSpawn", "_bombsToSpawn");
  }
};
