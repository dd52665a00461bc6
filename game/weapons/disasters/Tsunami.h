#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

/// A wave of water sent across the city from one edge to the other, away from the side the
/// player tapped: it travels 10 units a second along x, draws the terrain water along with
/// it and pours more in as it goes, and goes back to the pool past the far edge.
struct WeaponSettings;

class Tsunami : public FireWeaponBase {
 public:
  /// Where a wave starts and ends: x = -Edge and x = +Edge, at this height.
  static constexpr float Edge = 25.0f;
  static constexpr float StartHeight = 14.0f;
  static constexpr float Speed = 10.0f;

  /// This wave's strength, from the saved record (or `_force` when none is tuned): the sea
  /// surface's wave breaks the buildings with it, and the water this crest pushes and
  /// pours grows with it in proportion to `_force`.
  float Force = 0.0f;

  // Set on the template (`_force`, `_sound` and the look drive the wave).
  float _effectRadius = 3.0f;
  int _effectLayerMask = 0;
  float _force = 10.0f;
  float _length = 5.0f;
  std::shared_ptr<engine::AudioClip> _sound;
  float _destroyDistance = 0.25f;
  float _speed = 5.0f;
  /// Spray thrown up by the crest while it runs; may be unset.
  engine::Ref<engine::ParticleSystem> _splash;
  engine::Vec3 _startPos{0.0f};
  float _countToApplyForce = 0.1f;
  float _currentCount = 0.0f;
  float _originalSpeed = 5.0f;
  /// Direction of travel along x: +1 from the left edge, -1 from the right.
  float directionalForce = 1.0f;

  float DefaultForce() const { return _force; }
  /// The strength a wave fired with `settings` runs at: the record's force when it has one
  /// above 0 (a save writes a missing record as zeros), else `templateForce`.
  static float ForceFor(const WeaponSettings& settings, float templateForce);

  void FireWeapon(InputProcess& inputProcess) override;
  void Initialise() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  /// Fired and travelling; false in the pool and after a press on the interface.
  bool _running = false;
};
