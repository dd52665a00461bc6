#pragma once
#include "game/weapons/base/FireWeaponBase.h"

/// A helium balloon (layer 27). Blasts and beams damage it through Damage; at 0 hit
/// points it pops and goes back to the pool. Tying, inflating and lifting come with the
/// balloon weapon.
class Balloon : public FireWeaponBase {
 public:
  /// Hit points.
  float hp = 10.0f;
  /// False once popped.
  bool alive = true;

  /// Takes `damage` hit points; pops at 0 or below.
  void Damage(float damage);
  /// Pops once: back to the pool.
  void Pop();

  void Initialise() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Arms a fresh balloon with full hit points.
  void FireWeapon2D_(InputProcess& inputProcess) override;
  /// Firing in the 3D view does nothing.
  void FireWeapon3D_(InputProcess&) override {}
};
