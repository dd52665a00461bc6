#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class Material;
class ParticleSystem;
}  // namespace engine

/// A giant that enters from the right edge of the city, walks left along the ground,
/// stops at the tapped x and sweeps a beam from its head that shatters the buildings in
/// its path, then walks on and leaves on the left back to the pool. Its walking and beam
/// animations drive its steps (`WalkShake(foot)`), the beam (`BeamState`) and the walk
/// on (`ContinueWalking`); the ground ahead is pressed to its own level.
class Monster : public FireWeaponBase {
 public:
  /// Where it comes in, the street's height and depth it walks at, where it leaves.
  static constexpr float EnterX = 31.0f;
  static constexpr float WalkY = 14.2f;
  static constexpr float WalkZ = 6.2f;
  static constexpr float LeaveX = -38.0f;
  static constexpr float WalkSpeed = 3.3f;

  // Set on the template.
  /// The head beam: its position and forward direction are the beam's ray.
  engine::Ref<engine::ParticleSystem> _beam;
  /// One dust effect per foot, by foot index.
  std::vector<engine::Ref<engine::ParticleSystem>> _footDust;
  /// The visible body; its material carries the glow ("_EmissionAmount").
  engine::Ref<engine::GameObject> _monsterMesh;
  std::shared_ptr<engine::AudioClip> _footstep, _fire, _removeObstacle;

  engine::Vec3 _target{0.0f};
  engine::Ref<engine::Animator> _animator;
  engine::RaycastHit raycastHit;
  bool alive = true;
  bool _beamFiring = false;
  float playSoundWait = 0.0f;
  bool _playSound = false;
  float _delay = 0.0f;

  Monster() {
    _fireCoolDownTime = 4.0f;
    alive = true;
  }

  void Awake() override;
  void Initialise() override;
  void FireWeapon(InputProcess& inputProcess) override;
  void FixedUpdate() override;
  bool OnMessageWithArgument(std::string_view name, const engine::MessageArgument& argument) override;
  /// The same events sent without an argument (a footfall then names foot 0).
  bool OnMessage(std::string_view name) override { return OnMessageWithArgument(name, {}); }
  void Fields(engine::FieldVisitor& v) override;

  /// The beam's sweep while it stands at its target; every physics step.
  void FireBeam();
  /// Animation events.
  void BeamState();
  void ContinueWalking();
  void WalkShake(int footIndex);

  /// The body material, taken at Initialise.
  engine::Material* BodyMaterial() const { return _mat; }

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  void Play(const std::shared_ptr<engine::AudioClip>& clip) const;
  engine::Material* _mat = nullptr;
  bool _placed = false;
};
