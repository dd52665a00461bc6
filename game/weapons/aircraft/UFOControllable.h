#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/FlyingSaucerMarker.h"
#include "game/weapons/base/Controllable.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Collision;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

class PlayerBeam;

/// The scene's single steerable saucer, created hidden with the play scene and shown where
/// UFOControllableFire places it. The stick flies it (pushing up above height 29 sends it
/// down, and it never rises past 33; it wraps around the city's edges), A switches its
/// attack beam on and off, B held runs its tractor beam, which lifts any body under it
/// except SAM sites. A SAM missile or acid rain brings it down.
class UFOControllable : public Controllable, public FlyingSaucerMarker {
 public:
  /// The scene's steerable saucer; a second one removes its own behaviour.
  static inline engine::Ref<UFOControllable> Main;

  /// Above this height pushing up sends it down.
  static constexpr float Ceiling = 29.0f;
  /// It never rises past this height.
  static constexpr float Top = 33.0f;
  /// Past the left edge it comes back at the right, and the other way.
  static constexpr float LeftEdge = -26.0f, LeftReturn = -25.9f;
  static constexpr float RightEdge = 20.0f, RightReturn = 19.9f;
  /// Degrees a second the lights turn.
  static constexpr float LightsSpin = 200.0f;

  // Set on the template.
  /// The tractor beam's trigger volume, enabled only while the beam is on.
  engine::Ref<engine::Collider> trigger;
  /// The tractor beam's look; its audio source is `beamAudioSource`.
  engine::Ref<engine::ParticleSystem> tractorBeam;
  /// Shown with the tractor beam: its glowing cone.
  engine::Ref<engine::GameObject> tractorCone;
  engine::Ref<PlayerBeam> playerBeam;
  /// The hull, tilted by the motion.
  engine::Ref<engine::GameObject> ufoMesh;
  /// The ring of lights, spun.
  engine::Ref<engine::GameObject> lights;
  /// Played on arrival and departure.
  std::shared_ptr<engine::AudioClip> transition;
  /// Created as an unpooled copy on arrival and departure (removed after `_warpLife`).
  engine::Ref<engine::GameObject> warp;
  float _warpLife = 2.0f;

  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::AudioSource> beamAudioSource;
  /// The smoothed planar velocity, m/s.
  engine::Vec2 velocity{0.0f};
  /// The lights' angle, degrees.
  float spin = 0.0f;

  /// Shows the saucer where it has been put: the steering window, its arrival, and one more
  /// use counted by the game.
  void Activate();
  /// Sends it away (the window's remove button), only while it is shown.
  void Deactivate() override;
  /// Brought down: hidden, the menu back to its first window.
  void DestroyUFO() override;
  void StartTractor();
  void StopTractor();
  /// True while shown.
  bool Shown() const;
  /// True while the attack beam is on.
  bool BeamOn() const { return _beamOn; }

  // The steering window's buttons and the keys "a" and "b" (passed on by the stick).
  /// A: the attack beam on, or off again.
  void ShootA() override;
  void ShootBStart() override { StartTractor(); }
  void ShootBStop() override { StopTractor(); }

  // FlyingSaucerMarker
  bool IsControllable() const override { return true; }

  void Awake() override;
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Hide();
  void Warp();
  void SetBeam(bool on);
  bool _beamOn = false;
  bool _tractorOn = false;
};
