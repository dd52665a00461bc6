/*
 * Turns a press into a strike of the scene's shared Lightning: the base FireWeapon leads to the 2D
 * or the 3D method, which works out the column and hands it over.
 */
#include "game/weapons/storms/LightningWeapon.h"

#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/core/InputProcess.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/storms/Lightning.h"

void LightningWeapon::FireWeapon(InputProcess& inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  // The copy can go back at once, as the scene's object draws and fades the bolt.
  Recycle();
}

void LightningWeapon::FireWeapon2D_(InputProcess& inputProcess) {
  const engine::Camera* camera = inputProcess.Camera();
  Lightning* lightning = Lightning::Instance.Get();
  if (camera && lightning) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    // The pointer supplies only x here; the strike is always at z = 0.
    lightning->FireWeapon(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}).x, 0.0f);
  }
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void LightningWeapon::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  Lightning* lightning = Lightning::Instance.Get();
  // Without a hit there is no column to strike, so nothing happens.
  if (lightning && inputProcess.Raycast3D(hit)) lightning->FireWeapon(hit.point.x, hit.point.z);
}
