#pragma once
#include <array>
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collision;
class Rigidbody;
}  // namespace engine

/// A ground-attack jet called in with a tap: it dives in from the upper right, rolls, hoses
/// the street with cannon shells and pulls away, back to the pool after its three-second
/// run. Touching anything blows it up (into the ground: KAMIKAZE); the jet itself does no
/// blast damage, its shells do.
class BomberPlaneA10 : public FireWeaponBase {
 public:
  /// Seconds a run lasts.
  static constexpr float RunTime = 3.0f;
  /// Speed along its nose, m/s.
  static constexpr float Speed = 10.0f;
  /// The part of the run in which it turns, and the part in which it fires.
  static constexpr float TurnFrom = 0.4f, TurnTo = 0.8f, TurnRate = 85.0f;
  static constexpr float ShootFrom = 0.3f, ShootTo = 0.55f, ShootInterval = 0.01f;
  static constexpr float ShellSpeed = 50.0f;

  // Set on the template.
  /// Heard when it is placed in the 3D view.
  std::shared_ptr<engine::AudioClip> _sound;
  /// The visible jet; shells take its rotation.
  engine::Ref<engine::GameObject> _planeObject;
  /// The shell, copied unpooled.
  engine::Ref<engine::GameObject> _bullet;
  engine::Ref<engine::GameObject> bulletSpawn;
  /// The wreck, an unpooled copy removed after `_wreckLife` seconds.
  engine::Ref<engine::GameObject> destroyedObject;
  float _wreckLife = 8.0f;
  /// The cannon's roar, once each time it opens fire.
  std::shared_ptr<engine::AudioClip> _cannonSound;

  engine::Ref<engine::Rigidbody> rb;
  /// Its own engine roar, played at firing.
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Vec3 _startPos{0.0f};
  bool alive = true;
  /// Progress of the run, 0 to 1.
  float _transition = 0.0f;
  float _shootWait = 0.0f;

  BomberPlaneA10();

  void Awake() override;
  void Initialise() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  void Place(const engine::Vec3& position);
  void FireShell();
  void Crash(const engine::GameObject& other);
  bool _firing = false;
  /// The last few shells: a new one passes through them, so a stream never bursts in the air.
  std::array<engine::Ref<engine::GameObject>, 4> _recentShells;
  size_t _nextShell = 0;
};
