/*
 * Edits two forces of the earthquake record that share one pair of limits. Only the limits and the
 * two texts are stored; Value joins them into a temporary whenever a force is stepped, shown or
 * clamped, and the inherited Step and Show do the rest.
 */
#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The earthquake's panel: the shaking force it starts with and the one it builds up to,
/// both within one shared range.
class UICustomizationEarthquake
    : public UICustomizationRecordPanel<EarthquakeSettings, &WeaponSettings::EarthquakeSettings,
                                        &WeaponDefaults::DefaultEarthquakeSettings> {
 public:
  float _minForce = 0.0f;
  float _maxForce = 400.0f;
  engine::Ref<engine::Text> _startForce;
  engine::Ref<engine::Text> _endForce;

  // The temporary lives until the call ends, which is long enough as Step takes it by reference.
  // Limits are read afresh each time, so a changed _minForce or _maxForce holds for both forces at
  // once.
  void UpdateStartForce(float step) { Step(Value(_startForce), &EarthquakeSettings::StartForce, step); }
  void UpdateEndForce(float step) { Step(Value(_endForce), &EarthquakeSettings::EndForce, step); }
  void DisplayStartForce(float value) const { Value(_startForce).Display(value); }
  void DisplayEndForce(float value) const { Value(_endForce).Display(value); }
  // Clamping needs only the limits, so the text is left empty.
  float ClampForceValue(float value) const { return Value({}).Clamp(value); }
  void DisplayValues() override {
    Show(Value(_startForce), &EarthquakeSettings::StartForce);
    Show(Value(_endForce), &EarthquakeSettings::EndForce);
  }
  void Fields(engine::FieldVisitor& v) override {
    UICustomizationBase::Fields(v);
    v("_minForce", _minForce);
    v("_maxForce", _maxForce);
    v("_startForce", _startForce);
    v("_endForce", _endForce);
  }

 private:
  // Either force with the shared limits.
  UICustomizationValue<float> Value(const engine::Ref<engine::Text>& text) const { return {_minForce, _maxForce, text}; }
};
