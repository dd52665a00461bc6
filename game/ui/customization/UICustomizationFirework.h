#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The firework's panel: explosion force and blast radius.
class UICustomizationFirework
    : public UICustomizationForceRadiusPanel<FireworkSettings, &WeaponSettings::FireworkSettings,
                                             &WeaponDefaults::DefaultFireworkSettings> {};
