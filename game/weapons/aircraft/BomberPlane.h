#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
class Collision;
class Rigidbody;
}  // namespace engine

/// A propeller bomber called in with a tap: it enters high on the right, flies left and,
/// once it is within 15 m of the tapped x, drops a stick of bombs 0.3 s apart, then leaves
/// on the left and goes back to the pool. Anything that touches it breaks it into its wreck.
class BomberPlane : public FireWeaponBase {
 public:
  /// Degrees a physics step each propeller turns.
  static constexpr float PropellerTurn = 200.0f;
  /// The bomber starts bombing once the target lies less than this ahead of it.
  static constexpr float DropLead = 15.0f;
  static constexpr float BombInterval = 0.3f;
  /// Past this x (flying left) it is gone.
  static constexpr float ExitX = -30.0f;

  // Set on the template.
  /// Velocity = forward x physics step x `_speed`.
  float _speed = 10.0f;
  engine::Vec3 _spawnPos{20.0f, 26.5f, 0.0f};
  std::vector<engine::Ref<engine::GameObject>> _propellors;
  /// The bomb template (a pooled weapon).
  engine::Ref<WeaponBase> _bomb;
  int _bombAmount = 5;
  /// Delay before the first bomb.
  float _bombCounter = 0.5f;
  /// The wreck, created as an unpooled copy (removed after `_wreckLife` seconds).
  engine::Ref<engine::GameObject> destroyedObject;
  float _wreckLife = 8.0f;
  /// Its engines, heard as it is called in.
  std::shared_ptr<engine::AudioClip> _engineSound;

  engine::Vec3 _targetPos{0.0f};
  bool _dropBombs = false;
  int _currentBombAmount = 0;
  float _currentBombCounter = 0.0f;
  engine::Ref<engine::Rigidbody> _rb;
  bool alive = true;

  BomberPlane();
  /// Breaks the bomber into its wreck, once; the bomber itself is destroyed, not pooled.
  void DestroyObject();

  void Awake() override;
  void Initialise() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnParticleCollision(engine::GameObject& other) override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  void DropBomb();
  void Launch(const engine::Vec3& at);
};
