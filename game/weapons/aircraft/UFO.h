#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/FlyingSaucerMarker.h"
#include "game/weapons/aircraft/UFOBlast.h"
#include "game/weapons/aircraft/UfoDestroyed.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
}


/// A fired flying saucer. The object stays where it was placed (above the tapped point);
/// its hull glides from `_startPos` down to `_firePos`, hovers there while it drops one
/// UFOBlast, then speeds off to `_endPos` and the saucer goes back to the pool. Anything
/// that hits the hull (its UFOShip) bursts it.
class UFO : public FireWeaponBase, public FlyingSaucerMarker {
 public:
  /// Height the saucer is placed at in the side view.
  static constexpr float PlaceHeight = 14.0f;
  /// Degrees a second the spinners turn.
  static constexpr float SpinSpeed = 200.0f;
  /// The hull counts as arrived within this distance.
  static constexpr float Arrived = 0.02f;

  // Set on the template.
  engine::Ref<engine::GameObject> _ufoMesh;
  engine::Ref<engine::GameObject> _startPos, _firePos, _endPos;
  engine::Ref<engine::GameObject> _leftSpinner, _rightSpinner;
  engine::Ref<UFOBlast> _ufoBlast;
  std::shared_ptr<engine::AudioClip> _shootSound;
  engine::Ref<UfoDestroyed> _ufoDestroyedVisualEffect;
  engine::Ref<engine::GameObject> _ufoDestroyedDebrisEffect;
  std::shared_ptr<engine::AudioClip> _ufoDestroyedSoundEffect;
  /// Seconds at the firing point; the bolt drops half way through `_shootTimerMax`.
  float _shootTimer = 1.0f;
  float _shootTimerMax = 0.0f;

  bool _fired = false;
  float _moveSpeed = 0.0f;

  /// The bolt's template (its force and radius are the UFOSettings defaults).
  const UFOBlast* GetUFOBlast() const { return _ufoBlast.Get(); }
  /// Drops the bolt, once a run, half way through the hover.
  void Fire();
  /// Bursts the saucer at pos: wreck, debris, sound, back to the pool. Only while it flies.
  void UFOBlasted(const engine::Vec3& pos) override;
  void Blasted(const engine::Vec3& pos) override { UFOBlasted(pos); }

  void Awake() override;
  void Initialise() override;
  void FixedUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  float _originalShootTimer = 1.0f;
  engine::Quat _originalLeftSpinnerRotation = engine::QuatIdentity;
  engine::Quat _originalRightSpinnerRotation = engine::QuatIdentity;
  float _spin1 = 0.0f;
  float _spin2 = 0.0f;
};
