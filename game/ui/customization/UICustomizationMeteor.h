#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The meteor's panel: explosion force and blast radius.
class UICustomizationMeteor
    : public UICustomizationForceRadiusPanel<MeteorSettings, &WeaponSettings::MeteorSettings,
                                             &WeaponDefaults::DefaultMeteorSettings> {};
