/*
 * Turns a tap into one portal opening and gives the weapon copy back at once, since the portal
 * lives in the scene. Both modes set z to 0, which keeps the portals in the city's plane.
 */
#include "game/weapons/beams/PortalWeapon.h"

#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/core/InputProcess.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/beams/PortalController.h"

void PortalWeapon::FireWeapon2D_(InputProcess& inputProcess) {
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    world.z = 0.0f;
    if (PortalController* controller = PortalController::Controller.Get()) controller->ActivatePortal(world);
  }
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  Recycle();
}

void PortalWeapon::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  // A tap that hits nothing opens no portal and leaves the controller's turn unchanged.
  if (inputProcess.Raycast3D(hit))
    if (PortalController* controller = PortalController::Controller.Get())
      controller->ActivatePortal({hit.point.x, hit.point.y, 0.0f});
  Recycle();
}
