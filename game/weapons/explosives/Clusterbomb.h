#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/Recyclable.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class Collider;
}

/// A canister dropped from high above the tapped point that bursts into pooled bomblets
/// when it passes below the burst height. The bomblets of one burst never touch each other
/// or the canister, so they scatter and each goes off where it lands.
class Clusterbomb : public FireWeaponBase {
 public:
  static constexpr float DropHeight = 34.0f;
  static constexpr float BurstHeight = 26.0f;

  /// Bomblets of the current firing.
  int BombsToSpawn = 0;

  // Set on the template.
  /// One pooled bomblet (a Bomb template).
  engine::Ref<Recyclable> _bombObject;
  int _bombsToSpawn = 10;

  int DefaultBombToSpawn() const { return _bombsToSpawn; }

  void FireWeapon(InputProcess& inputProcess) override { FireWeaponBase::FireWeapon(inputProcess); }
  /// Once per firing: BombsToSpawn bomblets, then back to the pool.
  void Detonate();
  void FireBomb();
  void Initialise() override;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  /// Our storeys stand taller than the burst height: a canister that lands on a roof
  /// bursts there instead of resting on it for ever.
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess&) override {}

 private:
  /// The canister burst already (it may linger for its recycle delay).
  bool _burst = false;
  /// The colliders of the canister and of the bomblets of the burst so far.
  std::vector<engine::Ref<engine::Collider>> _burstColliders;
};
