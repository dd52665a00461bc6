#pragma once
#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/AmmoWeaponBase.h"

namespace engine {
class ParticleSystem;
}

/// The play scene's one gravity beam: while the player holds the pointer it follows it and,
/// after a short delay, keeps drawing the bodies under it towards its centre. A tap too
/// short for the delay still grabs once, at release. Never pooled.
class GravityBeam : public AmmoWeaponBase {
 public:
  /// The scene's beam; set when it is created.
  static inline engine::Ref<GravityBeam> Instance;

  /// Seconds from the press before the beam starts pulling.
  static constexpr float HitDelay = 0.2f;
  /// Speed at which grabbed bodies are drawn to the beam, units per second.
  static constexpr float PullSpeed = 5.0f;
  /// The sweep that finds what the beam holds: a sphere of this radius, from this far
  /// behind the beam, this far forwards along +z.
  static constexpr float SweepRadius = 2.0f;
  static constexpr float SweepBehind = 6.0f;
  static constexpr float SweepLength = 10.0f;

  // Set on the scene object.
  /// The beam's look; the beam counts as active while it emits.
  engine::Ref<engine::ParticleSystem> _gravityBeam;
  /// Layers the beam grabs.
  int _selectableLayers = 0;

  float _hitDelay = 0.0f;
  /// Counts the presses that switched the beam on, so that the weapon of an earlier press
  /// never switches off the beam of a later one.
  int _activation = 0;

  /// Switches the beam on at pos, with its held sound.
  void Activate(const engine::Vec3& pos);
  /// Switches it off; a beam released before the delay ran out grabs once.
  void Deactivate();
  /// One frame of holding: follows pos, flashes the sky, pulls once the delay has passed.
  void PositionBeam(const engine::Vec3& pos);
  bool IsActive() const;
  /// Draws every body under the beam towards it.
  void FireBeam();
  void Initialise() override {}

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  /// The pointer-input hook that was there before this beam chained itself in.
  std::function<bool()> _previousBeamFiring;
};
