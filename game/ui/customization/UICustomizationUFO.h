#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The flying saucer's panel: the explosion force and blast radius of its bolt.
class UICustomizationUFO
    : public UICustomizationForceRadiusPanel<UFOSettings, &WeaponSettings::UFOSettings, &WeaponDefaults::DefaultUFOSettings> {};
