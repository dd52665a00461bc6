/*
 * Turns a step on a force or radius into a clamped value and its text. The value itself belongs to
 * the caller, which passes it by reference; only the limits and the text references live here.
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

// Tries 0 to 6 decimals and stops at the first text that parses back to the same float: 1900 stops
// at 0 decimals, 0.25 at 2. A third never matches, so it keeps the last try, 0.333333.
std::string UICustomizationWeaponBaseFields::Format(float value) {
  char buffer[32];
  // The fewest decimals that read back as the same number (no exponent: 1900, 2.5, 0.25).
  for (int decimals = 0; decimals <= 6; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    float back = 0.0f;
    if (std::sscanf(buffer, "%f", &back) == 1 && back == value) break;
  }
  return buffer;
}

float UICustomizationWeaponBaseFields::ClampExplosionForce(float value) const {
  return Clamp(value, _minForceExplosion, _maxForceExplosion);
}
float UICustomizationWeaponBaseFields::ClampBlastRadius(float value) const { return Clamp(value, _minBlastRadius, _maxBlastRadius); }

void UICustomizationWeaponBaseFields::DisplayExplosionForce(float value) const {
  if (engine::Text* t = _forceExplosion.Get()) t->text = Format(value);
}
void UICustomizationWeaponBaseFields::DisplayBlastRadius(float value) const {
  if (engine::Text* t = _blastRadius.Get()) t->text = Format(value);
}

// Clamps the sum, not the step: 990 plus 25 with a maximum of 1000 stores 1000. The text is
// written from the stored value, so the two agree.
void UICustomizationWeaponBaseFields::UpdateExplosionForce(float step, float& field) const {
  field = ClampExplosionForce(field + step);
  DisplayExplosionForce(field);
}
void UICustomizationWeaponBaseFields::UpdateBlastRadius(float step, float& field) const {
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
