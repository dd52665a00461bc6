/*
 * Ties three floats of the antimatter record to their limits, texts and button handlers. The
 * Update methods step the live record, while Init and a reset in the base panel go through
 * DisplayValues to put the record's values on screen. A step changes only the settings in memory;
 * saving is left to the base class.
 */
#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The antimatter charge's panel: the reach of its pull, the suction and the explosion force.
class UICustomizationAntimatterExplosion
    : public UICustomizationRecordPanel<AntimatterExplosionSettings, &WeaponSettings::AntimatterExplosionSettings,
                                        &WeaponDefaults::DefaultAntimatterExplosionSettings> {
 public:
  // Lower limit, upper limit and an empty text reference; Fields visits them by name, so these
  // limits are only starting values.
  UICustomizationValue<float> _effectRadius{0.0f, 100.0f, {}};
  UICustomizationValue<float> _suctionForce{0.0f, 500.0f, {}};
  UICustomizationValue<float> _explosionForce{0.0f, 500.0f, {}};

  // The field is passed as a member pointer and all three are floats, so a handler paired with the
  // wrong field would still compile.
  void UpdateEffectRadius(float step) { Step(_effectRadius, &AntimatterExplosionSettings::EffectRadius, step); }
  void UpdateSuctionForce(float step) { Step(_suctionForce, &AntimatterExplosionSettings::SuctionForce, step); }
  void UpdateExplosionForce(float step) { Step(_explosionForce, &AntimatterExplosionSettings::ExplosionForce, step); }
  void DisplayEffectRadius(float value) const { _effectRadius.Display(value); }
  void DisplaySuctionForce(float value) const { _suctionForce.Display(value); }
  void DisplayExplosionForce(float value) const { _explosionForce.Display(value); }
  float ClampEffectRadiusValue(float value) const { return _effectRadius.Clamp(value); }
  float ClampSuctionForceValue(float value) const { return _suctionForce.Clamp(value); }
  float ClampExplosionForceValue(float value) const { return _explosionForce.Clamp(value); }
  void DisplayValues() override {
    Show(_effectRadius, &AntimatterExplosionSettings::EffectRadius);
    Show(_suctionForce, &AntimatterExplosionSettings::SuctionForce);
    Show(_explosionForce, &AntimatterExplosionSettings::ExplosionForce);
  }
  void Fields(engine::FieldVisitor& v) override {
    UICustomizationBase::Fields(v);
    _effectRadius.Fields(v, "_minEffectRadius", "_maxEffectRadius", "_effectRadius");
    _suctionForce.Fields(v, "_minSuctionForce", "_maxSuctionForce", "_suctionForce");
    _explosionForce.Fields(v, "_minExplosionForce", "_maxExplosionForce", "_explosionForce");
  }
};
