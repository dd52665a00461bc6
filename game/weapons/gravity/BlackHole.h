#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

class GfxEffect;
class InputProcess;

/// A hole that opens at the tap for `_length` seconds: its pull and its swallowing distance
/// rise from nothing to their settings' values at half time and fade again. Every
/// `_countToApplyForce` seconds it draws loose bodies to its centre, crumbles the blocks its
/// pull beats, damages balloons and swallows what comes close; it drains the water and
/// shakes the camera all the while.
class BlackHole : public FireWeaponBase {
 public:
  /// This firing's pull radius, and the pull and swallowing distance of this physics step.
  float EffectRadius = 0.0f;
  float Force = 0.0f;
  float DestroyDistance = 0.0f;

  // Set on the template.
  float _effectRadius = 3.0f;
  int _effectLayerMask = 0;
  float _force = 10.0f;
  float _length = 5.0f;
  std::shared_ptr<engine::AudioClip> _sound;
  float _destroyDistance = 0.25f;
  /// Shown where something is swallowed.
  engine::Ref<GfxEffect> _destroyEffect;
  /// The hole's look; the behaviour does not read it.
  engine::Ref<engine::ParticleSystem> _particleSystem;
  float _countToApplyForce = 0.1f;
  /// The hole's dark disc, grown and shrunk with the pull; may be empty.
  engine::Ref<engine::Transform> _core;

  // Run-time state.
  engine::Ref<InputProcess> _inputProcess;
  float _maxForce = 0.0f;
  float _currentLength = 0.0f;
  float _maxDestroyDistance = 0.0f;
  float _currentCount = 0.0f;
  /// The camera's rest position (in its rig) when the hole opened.
  engine::Vec3 _originalPos{0.0f};
  /// Placed and pulling; false in the pool and once the hole has closed.
  bool _open = false;

  float DefaultEffectRadius() const { return _effectRadius; }
  float DefaultForce() const { return _force; }
  float DefaultDestroyDistance() const { return _destroyDistance; }

  /// The share (0 to 1) of the peak pull at `remaining` seconds of a hole lasting `length`:
  /// 0 when it opens, 1 at half time, 0 again at the end.
  static float PullShare(float remaining, float length);

  void FireWeapon(InputProcess& inputProcess) override;
  /// One pull: balloons, blocks, swallowing and the acceleration towards the centre.
  void FindBlocks();
  void Initialise() override;

  void Fields(engine::FieldVisitor& v) override;
  void FixedUpdate() override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  void PlaceCamera(const engine::Vec3& offset);
  void SizeCore(float share);
};
