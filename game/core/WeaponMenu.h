#pragma once
#include "engine/base/Math.h"

class Controllable;

/// What pointer input and the steerables ask of the weapon menu (`Menu`), which
/// implements it. Pointer input reaches the menu through its `_menu` field; a steerable
/// finds the one in the running scene.
class WeaponMenu {
 public:
  virtual ~WeaponMenu() = default;

  /// Fills the selected weapon's cool-down overlay (`index` is not used).
  virtual void SetCooldown(int index) = 0;
  /// The overlay's fill, 0 when ready (`index` is not used).
  virtual float GetCoolDownFillAmount(int index) const = 0;
  /// Draws the aiming arrows from the press point to the pointer, in screen pixels.
  virtual void SetArrows(const engine::Vec2& mouseStart, const engine::Vec2& mouseEnd) = 0;
  virtual void HideArrows() = 0;
  /// Shows the animated window `index`, or closes it when it is already shown.
  virtual void OnButtonSelectWindow(int index) = 0;
  /// The animated window shown now (0: none).
  virtual int WindowShown() const = 0;
  /// Makes `steerable` the one the A and B buttons drive (null: none).
  virtual void SetControllable(Controllable* steerable) = 0;
  /// Shows and hides the detonator button of the placed charges.
  virtual void ShowC4Button() = 0;
  virtual void HideC4Button() = 0;
  /// A press met the cool-down and fired nothing: the selected weapon's button shows it.
  virtual void OnFireRefused() {}
  /// A projectile was thrown at `worldPoint`: a marker shows there for a moment.
  virtual void ShowTarget(const engine::Vec3& worldPoint) { (void)worldPoint; }
};
