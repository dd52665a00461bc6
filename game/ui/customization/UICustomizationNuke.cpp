/*
 * Applies plus and minus steps to the nuke record in `Game::WeaponSettings` and shows the result
 * through `_weaponBaseFields`. `Record()` hands out a pointer into the live settings, so a step
 * takes effect without a save; the reset is the one path here that saves.
 */
#include "game/ui/customization/UICustomizationNuke.h"

#include "game/core/Game.h"
#include "game/ui/Menu.h"

namespace {
// The record being edited; a missing one is filled from the menu's defaults first.
NukeSettings* Record() {
  auto& record = Game::WeaponSettings.NukeSettings;
  if (!record)
    if (Menu* menu = Menu::instance.Get()) record = menu->DefaultNukeSettings();
  // Null when there is neither a record nor a menu to fill it from; the callers then change and
  // show nothing.
  return record ? &*record : nullptr;
}
}  // namespace

void UICustomizationNuke::Fields(engine::FieldVisitor& v) {
  UICustomizationBase::Fields(v);
  v("_minForceExplosion", _weaponBaseFields._minForceExplosion);
  v("_maxForceExplosion", _weaponBaseFields._maxForceExplosion);
  v("_forceExplosion", _weaponBaseFields._forceExplosion);
  v("_minBlastRadius", _weaponBaseFields._minBlastRadius);
  v("_maxBlastRadius", _weaponBaseFields._maxBlastRadius);
  v("_blastRadius", _weaponBaseFields._blastRadius);
}

void UICustomizationNuke::UpdateExplosionForce(float step) {
  if (NukeSettings* s = Record()) _weaponBaseFields.UpdateExplosionForce(step, s->ExplosionForce);
}

void UICustomizationNuke::UpdateBlastRadius(float step) {
  if (NukeSettings* s = Record()) _weaponBaseFields.UpdateBlastRadius(step, s->BlastRadius);
}

void UICustomizationNuke::DisplayValues() {
  if (const NukeSettings* s = Record()) {
    _weaponBaseFields.DisplayExplosionForce(s->ExplosionForce);
    _weaponBaseFields.DisplayBlastRadius(s->BlastRadius);
  }
}

// The template goes in before `DisplayValues()`, so the texts and the saved file both get the
// restored numbers.
void UICustomizationNuke::ResetCustomizationValues() {
  if (Menu* menu = Menu::instance.Get()) Game::WeaponSettings.NukeSettings = menu->DefaultNukeSettings();
  DisplayValues();
  SaveGameSettings();
}
