#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine

class GfxEffect;

/// A swaying funnel put down over the tapped x: its base wanders along the city while its
/// segments follow one another; it fades in over 4 seconds, pulls for `_length` seconds and
/// fades out over 2. Every `_countToApplyForce` seconds it crumbles the blocks around one of
/// its low segments, swallows what comes within `_destroyDistance` of its base, and hurls
/// the other loose bodies up into the funnel with a random sideways kick.
class Tornado : public FireWeaponBase {
 public:
  /// Height of the tornado's base (just under the cities' ground).
  static constexpr float BaseHeight = 13.0f;
  /// It only pulls while its remaining time is at most this.
  static constexpr float PullWindow = 11.0f;
  /// The base wanders while its target lies within this of x = 0, in steps of up to WanderStep.
  static constexpr float WanderLimit = 10.0f;
  static constexpr float WanderStep = 2.5f;
  /// Pulled bodies head this far above a segment.
  static constexpr float PullAbove = 10.0f;

  // Kept on the template; nothing reads them.
  float _pullInSpeed = 0.1f;
  float _rotateSpeed = 1.25f;
  float _radius = 10.0f;
  std::vector<engine::Ref<engine::GameObject>> objectsToPullIn;
  /// Object to flag, kept as pairs (handles have no order).
  std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> objectsPulled;
  float _spawnTime = 1.0f;
  float _maxDestroyDistance = 0.0f;

  // Set on the template.
  /// The funnel's segments from the bottom (0) to the top; at least five.
  std::vector<engine::Ref<engine::GameObject>> _joints;
  /// The renderer whose material carries the funnel's "_Opacity".
  engine::Ref<engine::Renderer> _rend;
  float _length = 5.0f;
  std::shared_ptr<engine::AudioClip> _sound;
  float _effectRadius = 3.0f;
  int _effectLayerMask = 0;
  float _force = 10.0f;
  float _destroyDistance = 0.25f;
  engine::Ref<GfxEffect> _destroyEffect;
  float _countToApplyForce = 0.1f;

  // Run-time state.
  /// This copy's own funnel material (made when created); every funnel system shares it.
  std::shared_ptr<engine::Material> _mat;
  engine::Vec3 _setPos{0.0f};
  std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
  float _currentLength = 0.0f;
  float _currentCount = 0.0f;

  /// Puts the tornado and its whole funnel over newPos's x.
  void SetTornadoPosition(const engine::Vec3& newPos);
  /// The base eases towards its target, each segment towards the one below; the target
  /// takes a random step now and then.
  void MoveAround();
  /// Fades the funnel in while it pulls and out afterwards; back to the pool once invisible.
  void FadeInOut();
  /// One pull around a random low segment.
  void FindBlocks();
  void PlayParticles();
  void StopPlayingParticles();
  void Initialise() override;
  float Opacity() const;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  engine::Transform* Segment(int index) const;
};
