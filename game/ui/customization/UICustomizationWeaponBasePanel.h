#pragma once
#include <optional>

#include "game/core/WeaponDefaults.h"
#include "game/ui/customization/UICustomizationBase.h"
#include "game/ui/customization/UICustomizationWeaponBaseFields.h"

/// A panel that edits the explosion force and blast radius of one weapon's record:
/// `Member` is the record in the game's weapon settings, `Default` the weapon menu's
/// template for it. A missing record is filled from the template before it is edited or
/// shown; a reset puts the template back, shows it and saves.
template <class Record, std::optional<Record> WeaponSettings::*Member, std::optional<Record> (WeaponDefaults::*Default)() const>
class UICustomizationWeaponBasePanel : public UICustomizationBase {
 public:
  UICustomizationWeaponBaseFields _weaponBaseFields;

  void UpdateExplosionForce(float step) {
    if (Record* s = EditedRecord()) _weaponBaseFields.UpdateExplosionForce(step, s->ExplosionForce);
  }
  void UpdateBlastRadius(float step) {
    if (Record* s = EditedRecord()) _weaponBaseFields.UpdateBlastRadius(step, s->BlastRadius);
  }
  void DisplayValues() {
    if (const Record* s = EditedRecord()) {
      _weaponBaseFields.DisplayExplosionForce(s->ExplosionForce);
      _weaponBaseFields.DisplayBlastRadius(s->BlastRadius);
    }
  }
  void Init() override { DisplayValues(); }
  void ResetCustomizationValues() override {
    if (const WeaponDefaults* defaults = MenuDefaults()) CurrentWeaponSettings().*Member = (defaults->*Default)();
    DisplayValues();
    SaveGameSettings();
  }
  void Fields(engine::FieldVisitor& v) override {
    UICustomizationBase::Fields(v);
    _weaponBaseFields.Fields(v);
  }

 private:
  // The record being edited; a missing one is filled from the menu's defaults first.
  static Record* EditedRecord() {
    std::optional<Record>& record = CurrentWeaponSettings().*Member;
    if (!record)
      if (const WeaponDefaults* defaults = MenuDefaults()) record = (defaults->*Default)();
    return record ? &*record : nullptr;
  }
};
