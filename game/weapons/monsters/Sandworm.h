#pragma once
#include <memory>
#include <string_view>

#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class Animator;
class AudioClip;
class ParticleSystem;
}  // namespace engine

/// A giant worm summoned at the tapped x: while it tunnels up the ground above it heaves,
/// then (its animation's `RaiseGround` event) it bursts out with a surge in the water,
/// arches over and dives back; its animation's `EndAnimation` event returns it to the pool.
class Sandworm : public FireWeaponBase {
 public:
  /// The street's height, where it comes up.
  static constexpr float GroundHeight = 14.2f;
  /// Ground raised under it each frame until it bursts out.
  static constexpr float HeaveAmount = 0.25f;

  // Set on the template.
  std::shared_ptr<engine::AudioClip> _sound;
  /// Earth thrown up where it comes out; started at each use.
  engine::Ref<engine::ParticleSystem> _particles;

  engine::Ref<engine::Animator> _animator;
  /// The ground under it is still being raised.
  bool raiseGround = true;

  Sandworm() { _fireCoolDownTime = 4.0f; }

  void FireWeapon(InputProcess& inputProcess) override;
  void Initialise() override;
  void Awake() override;
  void Update() override;
  bool OnMessage(std::string_view name) override;
  void Fields(engine::FieldVisitor& v) override;

  /// Its animation events.
  void RaiseGround();
  void EndAnimation();

  /// Out of the pool, between its firing and the end of its animation.
  bool Out() const { return _out; }

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  bool _out = false;
};
