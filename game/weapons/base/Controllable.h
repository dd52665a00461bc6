#pragma once
#include "engine/scene/Behaviour.h"

/// A monster or vehicle the player steers with the weapon menu's A and B buttons. Not
/// pooled: ControllableFire creates it and it removes itself.
class Controllable : public engine::Behaviour {
 public:
  /// Called once by whoever places the steerable: toggles the menu's steering window
  /// (window 2) and makes this the menu's current steerable.
  virtual void OnSpawn();
  /// The menu's remove button; the base does nothing.
  virtual void Deactivate() {}
  /// The A button; the base does nothing.
  virtual void ShootA() {}
  /// The B button going down and up; the base does nothing.
  virtual void ShootBStart() {}
  virtual void ShootBStop() {}
};
