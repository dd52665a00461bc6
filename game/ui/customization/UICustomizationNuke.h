#pragma once
#include "game/ui/customization/UICustomizationWeaponBasePanel.h"

/// The nuke's panel: explosion force and blast radius of `NukeSettings`.
class UICustomizationNuke
    : public UICustomizationWeaponBasePanel<NukeSettings, &WeaponSettings::NukeSettings, &WeaponDefaults::DefaultNukeSettings> {};
