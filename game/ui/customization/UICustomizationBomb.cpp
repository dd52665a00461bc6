/*
 * Edits the explosion force and blast radius of the bomb record in `Game::WeaponSettings`.
 * Updates, display and reset go through `Record()`, and `_weaponBaseFields` does the clamping and
 * the text. An update changes the live record at once but does not save; only the reset saves
 * here.
 */
#include "game/ui/customization/UICustomizationBomb.h"

#include "game/core/Game.h"
#include "game/ui/Menu.h"

namespace {
// The record being edited; a missing one is filled from the menu's defaults first.
BombSettings* Record() {
  // Must be a reference: with a copy the fill would be lost and the returned pointer would dangle.
  auto& record = Game::WeaponSettings.BombSettings;
  if (!record)
    if (Menu* menu = Menu::instance.Get()) record = menu->DefaultBombSettings();
  return record ? &*record : nullptr;
}
}  // namespace

void UICustomizationBomb::Fields(engine::FieldVisitor& v) {
  UICustomizationBase::Fields(v);
  v("_minForceExplosion", _weaponBaseFields._minForceExplosion);
  v("_maxForceExplosion", _weaponBaseFields._maxForceExplosion);
  v("_forceExplosion", _weaponBaseFields._forceExplosion);
  v("_minBlastRadius", _weaponBaseFields._minBlastRadius);
  v("_maxBlastRadius", _weaponBaseFields._maxBlastRadius);
  v("_blastRadius", _weaponBaseFields._blastRadius);
}

void UICustomizationBomb::UpdateExplosionForce(float step) {
  if (BombSettings* s = Record()) _weaponBaseFields.UpdateExplosionForce(step, s->ExplosionForce);
}

void UICustomizationBomb::UpdateBlastRadius(float step) {
  if (BombSettings* s = Record()) _weaponBaseFields.UpdateBlastRadius(step, s->BlastRadius);
}

void UICustomizationBomb::DisplayValues() {
  if (const BombSettings* s = Record()) {
    _weaponBaseFields.DisplayExplosionForce(s->ExplosionForce);
    _weaponBaseFields.DisplayBlastRadius(s->BlastRadius);
  }
}

// With no menu the current record stays, and is still shown and saved.
void UICustomizationBomb::ResetCustomizationValues() {
  if (Menu* menu = Menu::instance.Get()) Game::WeaponSettings.BombSettings = menu->DefaultBombSettings();
  DisplayValues();
  SaveGameSettings();
}
