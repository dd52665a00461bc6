#pragma once
#include "game/ui/customization/UICustomizationBase.h"
#include "game/ui/customization/UICustomizationWeaponBaseFields.h"

/// The bomb's panel: explosion force and blast radius of `BombSettings`.
class UICustomizationBomb : public UICustomizationBase {
 public:
  UICustomizationWeaponBaseFields _weaponBaseFields;

  void UpdateExplosionForce(float step);
  void UpdateBlastRadius(float step);
  void DisplayValues();
  void Init() override { DisplayValues(); }
  void ResetCustomizationValues() override;
  void Fields(engine::FieldVisitor& v) override;
};
