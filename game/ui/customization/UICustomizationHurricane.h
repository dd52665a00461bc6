/*
 * Edits the one force of the hurricane record through the inherited Step and Show.
 */
#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The hurricane's panel: the force of its wind.
class UICustomizationHurricane
    : public UICustomizationRecordPanel<HurricaneSettings, &WeaponSettings::HurricaneSettings,
                                        &WeaponDefaults::DefaultHurricaneSettings> {
 public:
  // The limits are whole numbers although the force is stepped as a float; Step takes the limit
  // type separately from the field's type, which lets the two differ.
  UICustomizationValue<int> _force{0, 400, {}};

  void UpdateForce(float step) { Step(_force, &HurricaneSettings::Force, step); }
  void DisplayForce(float value) const { _force.Display(value); }
  float ClampForceValue(float value) const { return _force.Clamp(value); }
  void DisplayValues() override { Show(_force, &HurricaneSettings::Force); }
  void Fields(engine::FieldVisitor& v) override {
    UICustomizationBase::Fields(v);
    _force.Fields(v, "_minForce", "_maxForce", "_force");
  }
};
