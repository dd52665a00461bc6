#pragma once
#include "game/weapons/base/FireWeaponBase.h"

/// The menu's lightning: each tap strikes the tapped column with the scene's `Lightning`;
/// the weapon itself goes straight back to the pool.
class LightningWeapon : public FireWeaponBase {
 public:
  void FireWeapon(InputProcess& inputProcess) override;
  void Initialise() override {}

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;
};
