#pragma once
#include "game/weapons/base/FireWeaponBase.h"

struct WeaponSettings;

/// A rocket that rises from the ground under the pointer and bursts at a height drawn
/// when it leaves the pool, with a red sky flash and the shared blast.
class Firework : public FireWeaponBase {
 public:
  /// Where every rocket starts, and how fast it climbs (units per second).
  static constexpr float LaunchHeight = 10.0f;
  static constexpr float RiseSpeed = 12.0f;
  /// The burst height is a whole number from 20 to 27.
  static constexpr int LowestBurst = 20;
  static constexpr int HighestBurst = 27;

  /// Height at which it bursts.
  float _explodePoint = 0.0f;

  static void StrengthsFor(const WeaponSettings& settings, float templateForce, float templateRadius,
                           float& force, float& radius);

  /// Its own recording, in both views: strengths, the weapon-use key, the launch, the count.
  void FireWeapon(InputProcess& inputProcess) override;
  void Initialise() override;

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void FireWeapon2D_(InputProcess&) override {}
  void FireWeapon3D_(InputProcess&) override {}

 private:
  void Burst();
};
