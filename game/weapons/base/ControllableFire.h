#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

/// The fired weapon that places a steerable: a new, unpooled copy of `controllable` where
/// the player tapped, told that it has spawned.
class ControllableFire : public FireWeaponBase {
 public:
  /// The template object, carrying a Controllable, that this weapon places.
  engine::Ref<engine::GameObject> controllable;

  void Initialise() override {}
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// At the pointer's world point with depth 0; counts a fired weapon.
  void FireWeapon2D_(InputProcess& inputProcess) override;
  /// Where the aiming ray hits, if it hits; counts nothing.
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  void Place(const engine::Vec3& position);
};
