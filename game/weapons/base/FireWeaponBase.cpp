/*
 * Takes a tap through the steps common to fired weapons: refuse it over the interface, start the
 * cool-down, then fire in the 2D or 3D way. The ready time is shared, so firing one weapon holds
 * back all that ask ReadyToUseWeapon.
 */
#include "game/weapons/base/FireWeaponBase.h"

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "game/core/InputProcess.h"
#include "game/core/WeaponController.h"

void FireWeaponBase::Fields(engine::FieldVisitor& v) {
  WeaponBase::Fields(v);
  v("_fireCoolDownTime", _fireCoolDownTime);
  v("_releaseToFire", _releaseToFire);
}

void FireWeaponBase::FireWeapon(InputProcess& inputProcess) {
  // Leaves before the cool-down starts, so a refused tap costs no waiting time.
  if (PointerOverUI()) return;
  SetCoolDown();
  // A missing camera also takes the 3D step.
  const engine::Camera* camera = inputProcess.Camera();
  if (camera && camera->orthographic) {
    // A pooled copy carries its template's name, so the key is the weapon's name.
    engine::KeyValueStore::SetInt(gameObject().name, 1);
    if (WeaponController* weapons = WeaponController::Instance.Get()) weapons->ValidateWeaponsUsed();
    FireWeapon2D_(inputProcess);
  } else {
    FireWeapon3D_(inputProcess);
  }
}

bool FireWeaponBase::PointerOverUI() const { return engine::EventSystem::CurrentSelectedGameObject() != nullptr; }

// Fired at game time 10 with a cool-down of 4, weapons are ready just after 14, not at 14 itself.
void FireWeaponBase::SetCoolDown() { _readyToFireTime = engine::Time::GameTime() + _fireCoolDownTime; }

bool FireWeaponBase::ReadyToUseWeapon() { return engine::Time::GameTime() > _readyToFireTime; }
