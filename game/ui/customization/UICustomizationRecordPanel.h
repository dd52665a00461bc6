#pragma once
#include <optional>

#include "game/core/WeaponDefaults.h"
#include "game/core/WeaponSettings.h"
#include "game/ui/customization/UICustomizationBase.h"
#include "game/ui/customization/UICustomizationValue.h"

/// The shared part of a panel that edits one record of the game's weapon settings:
/// `Member` is the record, `Default` the game controller's default routine for it (the
/// weapon menu's template). A missing record is filled with the default before it is
/// edited or shown; a reset puts the default back, shows every value and saves at once.
template <class Record, std::optional<Record> WeaponSettings::*Member,
          std::optional<Record> (WeaponDefaults::*Default)() const = nullptr>
class UICustomizationRecordPanel : public UICustomizationBase {
 public:
  /// Shows every displayed value.
  virtual void DisplayValues() = 0;

  void Init() override { DisplayValues(); }
  void ResetCustomizationValues() override {
    if (std::optional<Record> fresh = DefaultRecord()) CurrentWeaponSettings().*Member = *fresh;
    DisplayValues();
    SaveGameSettings();
  }

 protected:
  /// The record's defaults, or nothing when there is nothing to take them from.
  virtual std::optional<Record> DefaultRecord() const {
    if constexpr (Default != nullptr) {
      if (const WeaponDefaults* defaults = MenuDefaults()) return (defaults->*Default)();
    }
    return std::nullopt;
  }
  /// The record being edited; a missing one is filled from the defaults first.
  Record* EditedRecord() {
    std::optional<Record>& record = CurrentWeaponSettings().*Member;
    if (!record) record = DefaultRecord();
    return record ? &*record : nullptr;
  }
  /// One step of `value` on the record's `field`.
  template <class V, class Limit>
  void Step(const UICustomizationValue<Limit>& value, V Record::*field, V step) {
    if (Record* r = EditedRecord()) value.Update(step, r->*field);
  }
  /// Shows the record's `field` in `value`'s text.
  template <class V, class Limit>
  void Show(const UICustomizationValue<Limit>& value, V Record::*field) {
    if (const Record* r = EditedRecord()) value.Display(r->*field);
  }
};

/// A panel for a weapon's explosion force and blast radius with int limits (C4, firework,
/// meteor, saucer): force within [0, 400] and radius within [0, 100] unless set otherwise.
template <class Record, std::optional<Record> WeaponSettings::*Member, std::optional<Record> (WeaponDefaults::*Default)() const>
class UICustomizationForceRadiusPanel : public UICustomizationRecordPanel<Record, Member, Default> {
 public:
  UICustomizationValue<int> _explosionForce{0, 400, {}};
  UICustomizationValue<int> _blastRadius{0, 100, {}};

  void UpdateExplosionForce(float step) { this->Step(_explosionForce, &Record::ExplosionForce, step); }
  void UpdateBlastRadius(float step) { this->Step(_blastRadius, &Record::BlastRadius, step); }
  void DisplayExplosionForce(float value) const { _explosionForce.Display(value); }
  void DisplayBlastRadius(float value) const { _blastRadius.Display(value); }
  float ClampExplosionForceValue(float value) const { return _explosionForce.Clamp(value); }
  float ClampBlastRadiusValue(float value) const { return _blastRadius.Clamp(value); }
  void DisplayValues() override {
    this->Show(_explosionForce, &Record::ExplosionForce);
    this->Show(_blastRadius, &Record::BlastRadius);
  }
  void Fields(engine::FieldVisitor& v) override {
    UICustomizationBase::Fields(v);
    _explosionForce.Fields(v, "_minExplosionForce", "_maxExplosionForce", "_explosionForce");
    _blastRadius.Fields(v, "_minBlastRadius", "_maxBlastRadius", "_blastRadius");
  }
};
