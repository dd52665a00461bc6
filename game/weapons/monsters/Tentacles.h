#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
}  // namespace engine

/// A cluster of tentacles reaching down from high above the tapped point: it eases down
/// to height 31, flails there for `_wait` seconds while the camera shakes, then withdraws
/// faster and faster to where it appeared and goes back to the pool. It turns slowly
/// about its own up axis all the while.
class Tentacles : public FireWeaponBase {
 public:
  /// Where it appears and the height it descends to.
  static constexpr float StartHeight = 47.0f;
  static constexpr float TargetHeight = 31.0f;
  /// Near enough to the target to start the stay, or to the start to be done.
  static constexpr float Arrived = 0.5f;

  // Set on the template.
  std::shared_ptr<engine::AudioClip> _sound;

  engine::Vec3 _startPos{0.0f};
  engine::Vec3 _targetPos{0.0f};
  /// Seconds left at the target; the stay counts only once it has arrived.
  float _wait = 2.5f;
  /// Grows while it withdraws: the share of the way back covered each frame grows with it.
  float _transition = 0.0f;

  Tentacles() { _fireCoolDownTime = 4.0f; }

  void FireWeapon(InputProcess& inputProcess) override;
  void Initialise() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  /// Out of the pool and not yet withdrawn.
  bool Out() const { return _out; }

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  bool _out = false;
};
