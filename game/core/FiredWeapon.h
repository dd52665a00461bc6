#pragma once

class InputProcess;
class Recyclable;

/// What pointer input asks of the weapon it fires, so that core names no weapon class:
/// FireWeaponBase (game/weapons/base) implements it.
class FiredWeapon {
 public:
  virtual ~FiredWeapon() = default;
  /// True: fires when the pointer is released after an aiming drag; false: when it goes down.
  virtual bool GetReleaseToFire() const = 0;
  /// The pooled object the pool copies for each shot: the weapon itself.
  virtual Recyclable& PoolObject() = 0;
  /// Fires this pooled copy.
  virtual void FireWeapon(InputProcess& inputProcess) = 0;
};
