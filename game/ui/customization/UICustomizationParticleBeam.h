/*
 * Edits three floats of the particle beam record, each with its own limits and text. Button
 * handlers go through Step to the live record, and the values return to the screen through
 * DisplayValues, which the base panel calls at the start and after a reset.
 */
#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The particle beam's panel: the push of each hit, the radius it reaches and the delay
/// between hits. The delay is shown like the others, so its buttons visibly do something.
class UICustomizationParticleBeam
    : public UICustomizationRecordPanel<ParticleBeamSettings, &WeaponSettings::ParticleBeamSettings,
                                        &WeaponDefaults::DefaultParticleBeamSettings> {
 public:
  UICustomizationValue<float> _blastForce{0.0f, 100.0f, {}};
  UICustomizationValue<float> _blastRadius{0.0f, 10.0f, {}};
  UICustomizationValue<float> _hitDelay{0.0f, 10.0f, {}};

  // When the record is missing and there is no menu to supply defaults, Step has nothing to edit
  // and the press changes nothing.
  void UpdateBlastForce(float step) { Step(_blastForce, &ParticleBeamSettings::BlastForce, step); }
  void UpdateBlastRadius(float step) { Step(_blastRadius, &ParticleBeamSettings::BlastRadius, step); }
  void UpdateHitDelay(float step) { Step(_hitDelay, &ParticleBeamSettings::HitDelay, step); }
  // The Display methods show the number they are given and do not read the record, unlike Show
  // below.
  void DisplayBlastForce(float value) const { _blastForce.Display(value); }
  void DisplayBlastRadius(float value) const { _blastRadius.Display(value); }
  void DisplayHitDelay(float value) const { _hitDelay.Display(value); }
  float ClampBlastForceValue(float value) const { return _blastForce.Clamp(value); }
  float ClampBlastRadiusValue(float value) const { return _blastRadius.Clamp(value); }
  float ClampHitDelayValue(float value) const { return _hitDelay.Clamp(value); }
  void DisplayValues() override {
    // A reset refreshes the panel only through this method, so a value left out here would keep
    // showing its old number.
    Show(_blastForce, &ParticleBeamSettings::BlastForce);
    Show(_blastRadius, &ParticleBeamSettings::BlastRadius);
    Show(_hitDelay, &ParticleBeamSettings::HitDelay);
  }
  void Fields(engine::FieldVisitor& v) override {
    UICustomizationBase::Fields(v);
    _blastForce.Fields(v, "_minBlastForce", "_maxBlastForce", "_blastForce");
    _blastRadius.Fields(v, "_minBlastRadius", "_maxBlastRadius", "_blastRadius");
    _hitDelay.Fields(v, "_minHitDelay", "_maxHitDelay", "_hitDelay");
  }
};
