#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/Controllable.h"
#include "game/weapons/base/WeaponBase.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

/// A three-legged walker the player steers. The stick slides its body along the street; its
/// feet step one at a time, in order, each to where a ray cast down from ahead of its rest
/// point meets the ground, and the body keeps its height above the feet (lower while B is
/// held). A fires an explosive bolt from its head, which turns to face the way it walks.
/// Placed by a ControllableFire weapon, removed by the menu's remove button.
class Tripod : public Controllable {
 public:
  static constexpr int Feet = 3;
  /// The depth it walks at: just in front of the street's storeys.
  static constexpr float WalkZ = -1.0f;
  /// Body heights above the feet's mean, standing and crouching.
  static constexpr float StandHeight = 7.0f;
  static constexpr float CrouchHeight = 4.5f;

  // Set on the template.
  /// The body that carries the head; it moves, the walker's own object stays where it was placed.
  engine::Ref<engine::Transform> body;
  /// The head, turned to face the walking direction.
  engine::Ref<engine::Transform> headToRot;
  /// The feet.
  std::vector<engine::Ref<engine::Transform>> leg;
  /// Muzzle: position and direction of the bolts.
  engine::Ref<engine::Transform> shootPoint;
  /// The bolt template (a TripodProjectile), copied unpooled.
  engine::Ref<engine::GameObject> projectile;
  engine::Ref<engine::ParticleSystem> shootEffect;
  /// What the feet stand on.
  int walkLayer = 0;
  std::shared_ptr<engine::AudioClip> shootSound, despawnSound, stepSound;
  /// Created as an unpooled copy when the walker leaves (removed after `_despawnEffectLife`).
  engine::Ref<engine::GameObject> despawnEffect;
  float _despawnEffectLife = 3.0f;
  /// How high a stepping foot lifts at most; its ankle (the leg's reach target) rises by half
  /// the distance still to go.
  float _stepLift = 2.5f;

  bool lowerStance = false;
  bool faceRight = true;
  /// The foot now stepping.
  int legToMove = 0;
  /// Each foot's rest offset from the body (x and z), and a lift for later probes (y).
  std::array<engine::Vec3, Feet> offset{};
  /// Each foot's current step target.
  std::array<engine::Vec3, Feet> legPos{};
  /// The body's smoothed height.
  float yPos = 0.0f;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Vec3 bodyTargetPos{0.0f};
  /// Seconds since the current step began: the step's progress.
  float movePos = 0.0f;
  /// The body's position at the end of the previous step.
  engine::Vec3 prevPos{0.0f};

  void OnSpawn() override;
  void ShootA() override;
  void ShootBStart() override { lowerStance = true; }
  void ShootBStop() override { lowerStance = false; }
  void Deactivate() override;

  /// The walk, on the physics step: the body's slide, the head's turn, the stepping foot, the stance.
  void FixedUpdate() override;

  /// Steps taken (feet come down after moving), since it was placed.
  int Steps() const { return _steps; }

  void Fields(engine::FieldVisitor& v) override;

 private:
  float _stepTravel = 0.0f;
  int _steps = 0;
  /// Where a ray cast down from `from` meets what the feet stand on; `from` itself when nothing.
  engine::Vec3 Probe(const engine::Vec3& from) const;
  void Play(const std::shared_ptr<engine::AudioClip>& clip) const;
};

/// The tripod's explosive bolt: flies straight along its forward direction at 80 m/s and goes
/// off with the shared blast model (its template's force and radius) on the first thing it
/// touches; entering a trigger volume (the water's boxes) it also stirs the water.
class TripodProjectile : public WeaponBase {
 public:
  static constexpr float Speed = 80.0f;
  bool alive = true;
  /// A bolt that meets nothing goes after this many seconds.
  float _lifeTime = 4.0f;

  void Initialise() override {}
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Detonate();

  void Fields(engine::FieldVisitor& v) override;

 private:
  float _age = 0.0f;
};
