#pragma once
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

/// The menu's particle beam: a press switches the scene's beam on under the pointer, the
/// beam follows the pointer while it is held, and the release switches it off again.
class ParticleBeamFire : public FireWeaponBase {
 public:
  /// The beam is on and this copy steers it.
  bool _holding = false;

  void Initialise() override { _holding = false; }
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  void Start(InputProcess& inputProcess, float x);
  /// The pointer's point on the city's plane (z = 0).
  engine::Vec3 PointerOnCity() const;
  engine::Ref<InputProcess> _input;
};
