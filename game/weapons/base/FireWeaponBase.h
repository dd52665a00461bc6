#pragma once
#include "game/core/FiredWeapon.h"
#include "game/weapons/base/WeaponBase.h"

class InputProcess;

/// A weapon the player fires with a tap: the shared cool-down, the choice between firing
/// on press and on release, and the split into a 2D and a 3D firing step.
class FireWeaponBase : public WeaponBase, public FiredWeapon {
 public:
  /// Earliest game time at which a fired weapon counts as ready again; one for all fired weapons.
  static inline float _readyToFireTime = 0.0f;

  // Set on the template.
  /// Cool-down this weapon starts; the weapon menu shows it.
  float _fireCoolDownTime = 4.0f;
  /// True: fires when the pointer is released after an aiming drag; false: when it goes down.
  bool _releaseToFire = false;

  /// Fires this (pooled) instance: nothing while an interface control is selected;
  /// otherwise starts the cool-down and runs the step of the camera's view. The 2D view
  /// also records the weapon's use under its template name.
  void FireWeapon(InputProcess& inputProcess) override;

  /// An interface control is the event system's current selection.
  bool PointerOverUI() const;
  void SetCoolDown();
  /// The game time has passed the shared ready time.
  static bool ReadyToUseWeapon();
  float GetFireCoolDownTime() const { return _fireCoolDownTime; }
  bool GetReleaseToFire() const override { return _releaseToFire; }
  Recyclable& PoolObject() override { return *this; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// The weapon's own firing in the side view (orthographic camera) and in the 3D view.
  virtual void FireWeapon2D_(InputProcess& inputProcess) = 0;
  virtual void FireWeapon3D_(InputProcess& inputProcess) = 0;
};
