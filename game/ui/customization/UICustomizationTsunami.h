#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The tsunami's panel: the force with which its wave hits the city. The tsunami has no
/// default in the saved settings; the sea's wave strength (or the tsunami template's
/// own, in a city without a sea) stands in for it.
class UICustomizationTsunami : public UICustomizationRecordPanel<TsunamiSettings, &WeaponSettings::TsunamiSettings> {
 public:
  UICustomizationValue<int> _force{0, 100, {}};

  void UpdateForce(float step) { Step(_force, &TsunamiSettings::Force, step); }
  void DisplayForce(float value) const { _force.Display(value); }
  float ClampForceValue(float value) const { return _force.Clamp(value); }
  void DisplayValues() override { Show(_force, &TsunamiSettings::Force); }
  void Fields(engine::FieldVisitor& v) override {
    UICustomizationBase::Fields(v);
    _force.Fields(v, "_minForce", "_maxForce", "_force");
  }

 protected:
  std::optional<TsunamiSettings> DefaultRecord() const override;
};
