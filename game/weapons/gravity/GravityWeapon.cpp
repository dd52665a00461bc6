/*
 * Turns one press into a hold of the shared GravityBeam. FireWeapon2D_ switches the beam on and
 * stores a closure; Update runs that closure each frame until a later mouse press or release, then
 * switches the beam off and recycles the weapon. The activation number ties this weapon to the
 * beam run it started.
 */
#include "game/weapons/gravity/GravityWeapon.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/InputProcess.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/gravity/GravityBeam.h"

namespace {

/// The world point under the pointer, on the city's plane.
engine::Vec3 PointerOnPlane(const engine::Camera& camera) {
  const engine::Vec2 pointer = engine::Input::MousePosition();
  engine::Vec3 world = camera.ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
  // With the beam held at z = 0, its sweep covers z from -6 to 4.
  world.z = 0.0f;
  return world;
}

}  // namespace

void GravityWeapon::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_firedFrame", _firedFrame);
  v("_activation", _activation);
}

void GravityWeapon::FireWeapon(InputProcess& inputProcess) {
  // Cleared before the base call; afterwards it would wipe what FireWeapon2D_ sets up.
  _updateGravityBeam = nullptr;
  _activation = 0;
  _firedFrame = engine::Time::FrameCount();
  FireWeaponBase::FireWeapon(inputProcess);
}

void GravityWeapon::FireWeapon2D_(InputProcess& inputProcess) {
  GravityBeam* beam = GravityBeam::Instance.Get();
  engine::Ref<engine::Camera> camera = inputProcess.Camera();
  if (beam && camera) {
    beam->Activate(PointerOnPlane(*camera));
    _activation = beam->_activation;
    // The beam is looked up and the camera tested on each call, as either may go during the hold.
    _updateGravityBeam = [camera] {
      GravityBeam* live = GravityBeam::Instance.Get();
      if (live && camera) live->PositionBeam(PointerOnPlane(*camera));
    };
  }
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void GravityWeapon::Update() {
  if (InPool()) return;
  const bool changed = engine::Input::GetMouseButtonUp(0) || engine::Input::GetMouseButtonDown(0);
  if (changed && engine::Time::FrameCount() != _firedFrame) {
    GravityBeam* beam = GravityBeam::Instance.Get();
    // If a second press has raised the beam's count from 1 to 2, this weapon still holds 1 and
    // leaves the beam running.
    if (beam && _activation != 0 && beam->_activation == _activation) beam->Deactivate();
    _updateGravityBeam = nullptr;
    _activation = 0;
    Recycle();
    return;
  }
  if (_updateGravityBeam) _updateGravityBeam();
}
