#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collision;
class FixedJoint;
class Rigidbody;
}  // namespace engine

class ChinookCrane;

/// The crane's hook: shot out along the crane's aim, it sticks with a fixed joint to the
/// first thing it touches (to the touched body, or to the world when that has none) and
/// tells its crane, which then hangs the chain down to it.
class CraneEnd : public engine::Behaviour {
 public:
  /// Speed the hook leaves the crane at, m/s.
  static constexpr float LaunchSpeed = 20.0f;

  engine::Ref<engine::Rigidbody> rb;
  /// Made on impact.
  engine::Ref<engine::FixedJoint> fj;
  /// The body's object it is stuck to, when what it touched has a body.
  engine::Ref<engine::GameObject> impactedObject;
  engine::Ref<ChinookCrane> craneBase;
  bool impacted = false;
  /// The object it touched.
  engine::Ref<engine::GameObject> impact;
  /// The stick point in the touched object's local space.
  engine::Vec3 impactPoint{0.0f};

  /// Called on the new hook by its crane: turns it towards `hitPoint` and throws it along
  /// the crane's aim.
  void OnSpawn(ChinookCrane& craneParent, const engine::Vec3& hitPoint);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void Fields(engine::FieldVisitor& v) override;
};
