#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The black hole's panel: the reach of its pull, the pull's force and the distance at
/// which it swallows what it draws in. Every value is shown, the swallowing distance too,
/// so a press on its buttons is never a change the player cannot see.
class UICustomizationBlackHole
    : public UICustomizationRecordPanel<BlackHoleSettings, &WeaponSettings::BlackHoleSettings,
                                        &WeaponDefaults::DefaultBlackHoleSettings> {
 public:
  UICustomizationValue<float> _effectRadius{0.0f, 100.0f, {}};
  UICustomizationValue<float> _force{0.0f, 100.0f, {}};
  UICustomizationValue<float> _destroyDistance{0.0f, 100.0f, {}};

  void UpdateEffectRadius(float step) { Step(_effectRadius, &BlackHoleSettings::EffectRadius, step); }
  void UpdateForce(float step) { Step(_force, &BlackHoleSettings::Force, step); }
  void UpdateDestroyDistance(float step) { Step(_destroyDistance, &BlackHoleSettings::DestroyDistance, step); }
  void DisplayEffectRadius(float value) const { _effectRadius.Display(value); }
  void DisplayForce(float value) const { _force.Display(value); }
  void DisplayDestroyDistance(float value) const { _destroyDistance.Display(value); }
  float ClampEffectRadiusValue(float value) const { return _effectRadius.Clamp(value); }
  float ClampForceValue(float value) const { return _force.Clamp(value); }
  float ClampDestroyDistanceValue(float value) const { return _destroyDistance.Clamp(value); }
  void DisplayValues() override {
    Show(_effectRadius, &BlackHoleSettings::EffectRadius);
    Show(_force, &BlackHoleSettings::Force);
    Show(_destroyDistance, &BlackHoleSettings::DestroyDistance);
  }
  void Fields(engine::FieldVisitor& v) override {
    UICustomizationBase::Fields(v);
    _effectRadius.Fields(v, "_minEffectRadius", "_maxEffectRadius", "_effectRadius");
    _force.Fields(v, "_minForce", "_maxForce", "_force");
    _destroyDistance.Fields(v, "_minDestroyDistance", "_maxDestroyDistance", "_destroyDistance");
  }
};
