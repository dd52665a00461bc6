#pragma once
#include "game/ui/customization/UICustomizationRecordPanel.h"

/// The C4 charge's panel: explosion force and blast radius.
class UICustomizationC4
    : public UICustomizationForceRadiusPanel<C4Settings, &WeaponSettings::C4Settings, &WeaponDefaults::DefaultC4Settings> {};
