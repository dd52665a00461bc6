#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

struct WeaponSettings;

/// A projectile thrown from the drop point on a ballistic path that ends at the tapped
/// point: the bomb, the nuke and the meteor are templates of this one class. It blasts,
/// digs and splashes on its first qualifying contact and goes back to the pool. A meteor
/// that comes to rest off the ground (on a roof, on rubble) goes off where it lies once it
/// has been still for `MeteorRestSeconds`, and one still bouncing about after
/// `MeteorLifeSeconds` goes off where it is. Any bomb that falls below `LostHeight` (off
/// the strip's edge, with nothing left to touch) goes back to the pool without a blast.
class Bomb : public FireWeaponBase {
 public:
  /// Strengths of one firing.
  struct Strengths {
    float ExplosionForce = 0.0f;
    float BlastRadius = 0.0f;
    float ProjectileSpeed = 0.0f;
  };

  /// Launch speed of the current firing, world units per second.
  float ProjectileSpeed = 0.0f;

  /// A meteor slower than this (m/s) counts as still.
  static constexpr float MeteorRestSpeed = 0.25f;
  /// Seconds a meteor lies still before it goes off.
  static constexpr float MeteorRestSeconds = 2.0f;
  /// Seconds out of the pool after which a meteor that never found the ground goes off.
  static constexpr float MeteorLifeSeconds = 30.0f;
  /// Below this height nothing of the world is left: a bomb there is lost.
  static constexpr float LostHeight = -100.0f;

  // Set on the template.
  float _projectileSpeed = 80.0f;
  /// The explosion turns the sky and clears water (the nuke).
  bool _changeSky = false;
  /// Starts 20 units straight above the target instead of at the drop point.
  bool _fallDirectY = false;
  /// Added to the camera shake at the explosion.
  float _shakeAmount = 1.0f;
  /// Random spin, explodes only on the ground, keeps its trail.
  bool _meteor = false;
  /// Left behind where the bomb exploded; may be empty.
  engine::Ref<engine::GameObject> _trail;

  engine::Vec3 _targetPosition{0.0f};
  bool _alive = true;

  float DefaultProjectileSpeed() const { return _projectileSpeed; }

  /// The strengths a bomb of template `name` fires with: the nuke, bomb and meteor records
  /// (names compared ignoring case), the template values for any other name or a missing record.
  static Strengths StrengthsFor(const std::string& name, const WeaponSettings& settings, const Strengths& templateValues);
  /// The launch velocity of `speed` that reaches `delta` under `gravity` on the flatter path.
  /// Out of reach, the path of longest reach towards the target: it lands closest.
  static engine::Vec3 LaunchVelocity(const engine::Vec3& delta, float speed, const engine::Vec3& gravity);

  void FireWeapon(InputProcess& inputProcess) override;
  void FireProjectile();
  engine::Vec3 GetVelocityToTarget(const engine::Vec3& target, const engine::Vec3& startPos) const;
  /// Once per firing: sound, blast, effect, sky, shake, crater and splash, then back to the pool.
  void Detonate();
  /// A bomb that left the world: back to the pool without a blast or a count.
  void Lose();
  void Initialise() override;
  void PlayParticleEffects();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  engine::Rigidbody* Body() const;

  std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
  /// How long a meteor has lain still.
  float _stillTime = 0.0f;
  /// Seconds since it was taken from the pool.
  float _age = 0.0f;
  engine::Ref<engine::Transform> _originalTrailParent;
};
