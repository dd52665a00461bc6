#pragma once
#include "game/ui/customization/UICustomizationWeaponBasePanel.h"

/// The bomb's panel: explosion force and blast radius of `BombSettings`.
class UICustomizationBomb
    : public UICustomizationWeaponBasePanel<BombSettings, &WeaponSettings::BombSettings, &WeaponDefaults::DefaultBombSettings> {};
