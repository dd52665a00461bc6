#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/Controllable.h"

namespace engine {
class Animator;
class AudioClip;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

/// A walking beast the player steers: the stick walks it left and right, A swipes with the
/// fist on the side it faces, B pounds the ground with both fists. Its animations drive it:
/// "Attack" and "Slam" are set by the buttons and cleared by the clips' events (`EndAttack`,
/// `GroundSlam`), and while either holds it does not walk; standing still it fidgets now and
/// then. Placed by a ControllableFire weapon, removed by the menu's remove button.
class Goju : public Controllable {
 public:
  /// Horizontal walking speed per second of the physics step, written as 110 x step.
  static constexpr float WalkFactor = 110.0f;
  /// The depth it walks at: in front of the street, so it stands between the camera and the buildings.
  static constexpr float WalkZ = -5.0f;
  /// Its heading about the vertical axis, degrees: three-quarter views towards the camera.
  static constexpr float LeftYaw = 240.0f;
  static constexpr float RightYaw = 115.0f;

  // Set on the template.
  /// The two fists: centres of the swipe and pound blasts.
  engine::Ref<engine::Transform> swipePosLeft, swipePosRight;
  /// What its blasts touch.
  int hitLayerMask = 0;
  std::shared_ptr<engine::AudioClip> roar, thud, footstep, groundPound;
  /// Dust thrown up where the fists hit the ground, one a fist (may be empty).
  std::vector<engine::Ref<engine::ParticleSystem>> _poundDust;

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Rigidbody> _rb;
  /// Walking and facing towards -x.
  bool _left = true;
  /// Seconds until the next idle fidget.
  float fidgetWait = 2.0f;
  /// The heading about the vertical axis, degrees in [0, 360): eased towards its side's.
  float _yaw = LeftYaw;

  void OnSpawn() override;
  void ShootA() override;
  void ShootBStart() override;
  void Deactivate() override;

  /// The steering, on the physics step: walking, standing, fidgeting and turning.
  void FixedUpdate() override;

  /// Animation events.
  void ResetFidget();
  void EndAttack();
  void Damage();
  void Jump();
  void Footstep();
  void Roar();
  void Thud();
  void GroundSlam();
  /// The giant's own blast: a capsule across the street's depth at the point, radius 1.5 m,
  /// shattering blocks and pushing bodies with force 200 m.
  void Blast(const engine::Vec3& blastPosition, float forceMultiplier);

  /// True while the swipe or the pound plays (it cannot walk then).
  bool Busy() const;

  bool OnMessage(std::string_view name) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Play(const std::shared_ptr<engine::AudioClip>& clip) const;
};
