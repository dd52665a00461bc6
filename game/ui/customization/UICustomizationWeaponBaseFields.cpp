/*
 * Turns button steps into bounded settings with matching text on screen. An update adds the step
 * to the caller's own record field, clamps the sum, stores it and then shows the stored number, so
 * the text agrees with the record.
 */
#include "game/ui/customization/UICustomizationWeaponBaseFields.h"

#include <cstdio>

#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

float UICustomizationWeaponBaseFields::Clamp(float value, float minimum, float maximum) {
  if (value > maximum) return maximum;
  if (value < minimum) return minimum;
  return value;
}

std::string UICustomizationWeaponBaseFields::Format(float value) {
  // A float's seven significant digits, trailing zeros dropped: 1900, 2.5, 0.25, and 1.8
  // for a radius stepped up by 0.2 from 1.6, whose float sum is a hair above 1.8.
  char buffer[32];
  // The longest results, such as -1.234568e-38, fit the buffer easily.
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

float UICustomizationWeaponBaseFields::ClampExplosionForce(float value) const {
  return Clamp(value, _minForceExplosion, _maxForceExplosion);
}
float UICustomizationWeaponBaseFields::ClampBlastRadius(float value) const { return Clamp(value, _minBlastRadius, _maxBlastRadius); }

void UICustomizationWeaponBaseFields::DisplayExplosionForce(float value) const {
  // With no text attached nothing is shown, yet an update has already changed the field.
  if (engine::Text* t = _forceExplosion.Get()) t->text = Format(value);
}
void UICustomizationWeaponBaseFields::DisplayBlastRadius(float value) const {
  if (engine::Text* t = _blastRadius.Get()) t->text = Format(value);
}

void UICustomizationWeaponBaseFields::UpdateExplosionForce(float step, float& field) const {
  field = ClampExplosionForce(field + step);
  DisplayExplosionForce(field);
}
void UICustomizationWeaponBaseFields::UpdateBlastRadius(float step, float& field) const {
  // Clamping comes after the addition: with the default limits, 49.9 stepped by 0.2 is stored and
  // shown as 50.
  field = ClampBlastRadius(field + step);
  DisplayBlastRadius(field);
}

void UICustomizationWeaponBaseFields::Fields(engine::FieldVisitor& v) {
  v("_minForceExplosion", _minForceExplosion);
  v("_maxForceExplosion", _maxForceExplosion);
  v("_forceExplosion", _forceExplosion);
  v("_minBlastRadius", _minBlastRadius);
  v("_maxBlastRadius", _maxBlastRadius);
  v("_blastRadius", _blastRadius);
}
