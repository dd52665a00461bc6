#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/Layers.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
class LineRenderer;
class Material;
class Rigidbody;
class SpringJoint;
}  // namespace engine

/// A helium balloon (layer 27) tied by a springy string to what the player tapped. It
/// inflates, pulls upwards with one and a half times gravity and can lift what it is
/// tied to; it pops when damaged (blasts and beams call Damage), when it rises too high
/// or when something hits it hard.
class Balloon : public FireWeaponBase {
 public:
  /// Above this height a balloon loses 10 hit points a frame.
  static constexpr float PopHeight = 30.0f;
  /// Relative speed a knock may have before it costs hit points.
  static constexpr float HarmlessSpeed = 5.0f;
  /// The string's spring gives way past this force or torque.
  static constexpr float StringBreakForce = 200.0f;
  static constexpr float Buoyancy = 1.5f;

  // Set on the template.
  /// What counts as ground when checking the spawn point.
  int ground = Layers::Mask(Layers::Ground);
  std::shared_ptr<engine::AudioClip> inflate;
  /// The string, drawn between two points.
  engine::Ref<engine::LineRenderer> lineRenderer;
  /// Envelope materials handed out in turn as balloons leave the pool (none: the template's).
  std::vector<std::shared_ptr<engine::Material>> colours;
  /// The next of `colours`; one count for all balloons, so neighbours differ.
  static inline size_t _nextColour = 0;

  /// Hit points.
  float hp = 10.0f;
  engine::Ref<engine::Rigidbody> rb;
  /// Inflation progress 0..1.
  float scale = 0.0f;
  /// Where the string is tied, in the tied object's own coordinates.
  engine::Vec3 targetPos{0.0f};
  engine::Ref<engine::GameObject> target;
  /// False once popped.
  bool alive = true;
  /// The physics engine's gravity, as a positive number.
  float gravity = 0.0f;

  /// True when the spawn point lies under the ground surface.
  bool CheckGroundCollision() const;
  /// Takes `damage` hit points; pops at 0 or below.
  void Damage(float damage);
  /// Pops once: the burst, then back to the pool.
  void Pop();
  /// The string's spring joint, while there is one.
  engine::SpringJoint* String() const;

  /// The base firing; a copy that did not come out tied or loose (refused over the
  /// interface, or the 3D view) goes straight back to the pool.
  void FireWeapon(InputProcess& inputProcess) override;
  void Initialise() override;
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnJointBreak(float breakForce) override;

 protected:
  /// Ties a fresh balloon to what the pointer is over (or lets it loose in the air).
  void FireWeapon2D_(InputProcess& inputProcess) override;
  /// Firing in the 3D view does nothing.
  void FireWeapon3D_(InputProcess&) override {}

 private:
  bool _fired = false;
  /// Height of what it was tied to, when tied: the run's figures show how far balloons lift.
  float _tiedHeight = 0.0f;
  void ClearString();
  void Untie();
};
