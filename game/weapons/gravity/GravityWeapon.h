#pragma once
#include <cstdint>
#include <functional>

#include "game/weapons/base/FireWeaponBase.h"

/// The fired half of the gravity beam: a press switches the scene's beam on under the
/// pointer and keeps it following the pointer; the next release (or press) switches it off
/// and returns this weapon to the pool.
class GravityWeapon : public FireWeaponBase {
 public:
  /// Run every frame while the beam is held; empty until fired in the side view.
  std::function<void()> _updateGravityBeam;

  void FireWeapon(InputProcess& inputProcess) override;
  void Initialise() override {}

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess&) override {}

 private:
  /// The frame of the press that fired this weapon; that press does not end the hold.
  std::int64_t _firedFrame = -1;
  /// The beam's activation this weapon started (0: none).
  int _activation = 0;
};
