#pragma once
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

class UFOControllable;

/// The menu weapon of the steerable saucer: puts the scene's saucer (UFOControllable::Main)
/// where the player tapped and shows it.
class UFOControllableFire : public FireWeaponBase {
 public:
  /// The saucer it last placed.
  engine::Ref<UFOControllable> ufoControllable;

  void Initialise() override {}
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// At the pointer's world point (depth 0); counts a fired weapon.
  void FireWeapon2D_(InputProcess& inputProcess) override;
  /// Where the aiming ray hits, if it hits.
  void FireWeapon3D_(InputProcess& inputProcess) override;
};
