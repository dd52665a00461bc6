/*
 * Moves the scene's one steerable saucer to the tapped point and activates it, then recycles the
 * firing object whether or not anything was placed. Both views look the saucer up through
 * UFOControllable::Main at each shot and share PlaceAt; the 2D path gets its point from the
 * camera, the 3D path from a raycast.
 */
#include "game/weapons/aircraft/UFOControllableFire.h"

#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/InputProcess.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/aircraft/UFOControllable.h"

namespace {

void PlaceAt(UFOControllable& saucer, const engine::Vec3& at) {
  saucer.transform().SetPosition(at);
  // The body is moved along with the transform, and both before Activate, which shows the saucer
  // where it already stands.
  if (engine::Rigidbody* body = saucer.rb.Get()) body->SetPosition(at);
  saucer.Activate();
}

}  // namespace

void UFOControllableFire::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("ufoControllable", ufoControllable);
}

void UFOControllableFire::FireWeapon2D_(InputProcess& inputProcess) {
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    const engine::Vec3 point = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    ufoControllable = UFOControllable::Main;
    if (UFOControllable* saucer = ufoControllable.Get()) {
      PlaceAt(*saucer, {point.x, point.y, 0.0f});
      using Orvane::Statistics::StatisticsController;
      StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
    }
  }
  Recycle();
}

void UFOControllableFire::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  if (inputProcess.Raycast3D(hit)) {
    ufoControllable = UFOControllable::Main;
    if (UFOControllable* saucer = ufoControllable.Get()) PlaceAt(*saucer, hit.point);
  }
  Recycle();
}
