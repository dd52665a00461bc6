#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class Camera;
}

/// A fired weapon that raises or lowers the ground, or pours water, under the pointer for
/// as long as the pointer is held; it goes back to the pool when the button changes state.
class TerrainModifyWeapon : public FireWeaponBase {
 public:
  /// Passed on every frame.
  float updateAmount = 1.0f;
  /// Set on the template: true pours water, false moves the ground.
  bool updateWater = false;
  /// The last world point acted on (z always 0).
  engine::Vec3 targetPos{0.0f};
  /// The input's main camera, taken when fired.
  engine::Ref<engine::Camera> camera;

  TerrainModifyWeapon() { _fireCoolDownTime = 4.0f; }

  void FireWeapon(InputProcess& inputProcess) override;
  void Initialise() override {}
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  /// The point under a screen position on the plane z = 0.
  static engine::Vec3 ScreenToGround(const engine::Camera& camera, const engine::Vec2& screen);

 protected:
  void FireWeapon2D_(InputProcess&) override {}
  void FireWeapon3D_(InputProcess&) override {}

 private:
  // The press that fired this copy is not a change of state for it.
  std::int64_t _firedFrame = -1;
};
