/*
 * Turns a tap into a placed copy of the template object. Both firing steps work out a world point,
 * pass it to Place and then recycle the weapon itself, which is only the carrier; the copy lives
 * on in the scene.
 */
#include "game/weapons/base/ControllableFire.h"

#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/InputProcess.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/base/Controllable.h"

void ControllableFire::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("controllable", controllable);
}

void ControllableFire::FireWeapon2D_(InputProcess& inputProcess) {
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    engine::Vec3 point = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    point.z = 0.0f;
    Place(point);
    using Orvane::Statistics::StatisticsController;
    StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  }
  // The weapon goes back to the pool even when there was no camera and nothing was placed.
  Recycle();
}

void ControllableFire::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  if (inputProcess.Raycast3D(hit)) Place(hit.point);
  Recycle();
}

void ControllableFire::Place(const engine::Vec3& position) {
  const engine::GameObject* source = controllable.Get();
  if (!source) return;
  // The copy takes the template's rotation, not the weapon's.
  engine::GameObject& copy =
      gameObject().scene()->Instantiate(*source, position, source->transform().Rotation());
  // The copy must exist before it can register with the menu; one without a Controllable is placed
  // but not announced.
  if (Controllable* steerable = copy.GetComponent<Controllable>()) steerable->OnSpawn();
}
