#include "game/ui/customization/UICustomizationTsunami.h"

#include "game/terrain/WaterDeform.h"
#include "game/ui/Menu.h"
#include "game/weapons/disasters/Tsunami.h"

std::optional<TsunamiSettings> UICustomizationTsunami::DefaultRecord() const {
  // The sea's wave where the city has a sea, else the tsunami's own template.
  if (const WaterDeform* sea = WaterDeform::Instance.Get()) return TsunamiSettings{sea->DefaultForce()};
  if (const Menu* menu = Menu::instance.Get())
    if (const Tsunami* wave = menu->FindWeapon<Tsunami>("Tsunami")) return TsunamiSettings{wave->DefaultForce()};
  return std::nullopt;
}
