#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
class Collider;
class ParticleSystem;
}  // namespace engine

/// Shakes every loose body within `_effectDistance` of where it stands, and the camera,
/// for `_earthQuakeTime` seconds: each frame every body gets a random horizontal push
/// whose scale moves from the start power towards the end power, and the camera a random
/// offset growing the same way; at the end the camera is put back where it was.
class EarthQuake : public FireWeaponBase {
 public:
  /// Force scale at the start of this quake and the one it moves towards; from the
  /// settings record when fired.
  float StartEarthquakePower = 0.0f;
  float EndEarthquakePower = 0.0f;

  // Set on the template.
  float _startEarthQuakePower = 0.5f;
  float _endEarthQuakePower = 2.0f;
  float _earthQuakeTime = 5.0f;
  /// World units around the weapon within which bodies are shaken.
  float _effectDistance = 10.0f;
  int _effectMask = 0;
  /// Camera displacement at the start and the one it moves towards, world units.
  float _cameraStartShakePower = 0.5f;
  float _cameraEndShakePower = 2.0f;
  std::shared_ptr<engine::AudioClip> _sound;
  /// Dust rising from the ground while it shakes; may be unset.
  engine::Ref<engine::ParticleSystem> _dust;

  float DefaultStartEarthquakePower() const { return _startEarthQuakePower; }
  float DefaultEndEarthquakePower() const { return _endEarthQuakePower; }

  void FireWeapon(InputProcess& inputProcess) override;
  /// Nothing to reset: every quake starts its routine afresh.
  void Initialise() override {}
  /// The quake itself, one step a frame.
  engine::Routine StartEarthQuake();

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  /// One frame of the quake: the kept bodies pushed with `power`.
  void ShakeBodies(float power);

  engine::Ref<InputProcess> _inputProcess;
  /// The colliders found when the quake began; kept for its whole length.
  std::vector<engine::Ref<engine::Collider>> _kept;
  /// Set while a quake runs, so a press on the interface leaves the copy in the pool.
  bool _started = false;
};
