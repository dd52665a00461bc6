#pragma once
#include "engine/scene/Behaviour.h"

/// A monster or vehicle the player steers with the weapon menu's A and B buttons. Not
/// pooled: ControllableFire creates it and it removes itself.
class Controllable : public engine::Behaviour {
 public:
  /// Called once by whoever places the steerable: it takes the controls (TakeControls).
  virtual void OnSpawn();
  /// The menu's remove button; the base does nothing.
  virtual void Deactivate() {}
  /// The A button; the base does nothing.
  virtual void ShootA() {}
  /// The B button going down and up; the base does nothing.
  virtual void ShootBStart() {}
  virtual void ShootBStop() {}

 protected:
  /// One steerable at a time: every other one in the scene leaves as if the steering
  /// window's remove button had been pressed, the window is shown (left open when it is
  /// already) and this becomes the menu's current steerable. Nothing without a menu.
  void TakeControls();
};
