#pragma once
#include "game/weapons/base/FireWeaponBase.h"

/// Opens one of the scene's portals at the tapped point, through the portal controller.
class PortalWeapon : public FireWeaponBase {
 public:
  void Initialise() override {}

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;
};
