#pragma once
#include <memory>

#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"
#include "game/weapons/disasters/VolcanoState.h"

namespace engine {
class AudioClip;
class Camera;
class GameObject;
class ParticleSystem;
class Renderer;
}  // namespace engine

class Fireball;

/// A mountain that rises out of the ground behind the city, lets its lava run down, throws
/// `BallsToFire` fireballs onto the city from the sky and sinks away again; it goes back to
/// the pool once the sunken mountain is out of every camera's view.
class Volcano : public FireWeaponBase {
 public:
  /// Fireballs of this eruption; from the settings when fired.
  int BallsToFire = 0;

  // Set on the template.
  float _cameraStartShakePower = 0.2f;
  float _cameraEndShakePower = 0.5f;
  /// Played at each fireball (the crater's burst); may be unset.
  engine::Ref<engine::ParticleSystem> _fireballSystem;
  int _ballsToFire = 3;
  /// The mountain, a child: it rises, carries the lava material and is tested for visibility.
  engine::Ref<engine::GameObject> _volcanoMesh;
  /// Vertical scale the mountain must have (within 0.1) before the lava flows.
  float _yScale = 1.4f;
  float _flowEnd = -15.0f;
  /// Seconds over which the fireballs are spread.
  float _fireBallTimer = 0.5f;
  /// The template of one fireball.
  engine::Ref<Fireball> _fireBall;
  std::shared_ptr<engine::AudioClip> _rise;
  std::shared_ptr<engine::AudioClip> _fire;

  // Run-time state.
  engine::Ref<engine::Camera> _cameraMain;
  engine::Ref<engine::Renderer> _rend;
  VolcanoState _state = VolcanoState::Rise;
  float _flowTimer = 2.0f;
  float _waitToSink = 3.0f;
  float _fireBallTimerVar = 0.0f;
  float _fireMultiplier = 0.0f;
  /// Fireballs thrown so far; it ends one past the last.
  int _ballsFireCurrent = 0;

  int DefaultBallsToFire() const { return _ballsToFire; }

  void FireWeapon(InputProcess& inputProcess) override;
  /// Picks the phase from the fireball count and the mountain's height and scale.
  void CheckState();
  void Initialise() override;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  void Rise(float t);
  void Flow(float t);
  void Fire(float t);
  void Sink(float t);
  /// Fired and erupting; false in the pool.
  bool _erupting = false;
  /// The template's timings, so that a volcano taken from the pool again erupts in full.
  float _originalFlowTimer = 2.0f;
  float _originalWaitToSink = 3.0f;
};
