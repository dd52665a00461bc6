#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collision;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

class CarManager;
class GfxEffect;

/// One storey of a building (layer 10, with its own body and collider), paired with a
/// pre-broken copy of itself. Shattering swaps the intact block for the copy's pieces at
/// the same place and speed; it happens once.
class BuildingBlock : public engine::Behaviour {
 public:
  // Set on the template.
  /// The pre-broken copy: an object holding the pieces, re-parented to the spawner.
  engine::Ref<engine::GameObject> _shatteredBlock;
  /// Least collision impulse (N·s) that shatters the block.
  float _forceRequiredToShatter = 2.0f;
  /// Pooled effect started where the block shatters.
  engine::Ref<GfxEffect> _damagedPSTemplate;
  /// Pooled fire started on some low blocks; may be absent.
  engine::Ref<GfxEffect> _firePSTemplate;
  /// Effect on the intact block, stopped when it shatters; may be absent.
  engine::Ref<engine::ParticleSystem> aliveEffect;
  /// Where the next storey or the roof goes.
  engine::Ref<engine::Transform> _nextSection;
  /// The roof put on the top storey.
  engine::Ref<engine::GameObject> _roofTemplate;
  /// Hit points for graded damage.
  int HP_ = 100;

  // Run-time state.
  bool _shattered = false;
  /// Bodies under the shattered copy, found at creation; weapons push them after a shatter.
  std::vector<engine::Ref<engine::Rigidbody>> _childRigidbodies;
  /// The storey above, or none.
  engine::Ref<BuildingBlock> _aboveBlock;
  /// Traffic to silence when this block breaks, or none.
  engine::Ref<::CarManager> CarManager;

  engine::GameObject* ShatteredBlock() const { return _shatteredBlock.Get(); }
  float ForceRequiredToShatter() const { return _forceRequiredToShatter; }

  /// Damage 0 or less shatters at once; a positive damage wears the hit points down and
  /// shatters at 0. A shattered block ignores every call.
  void Shatter(int damage);
  /// Makes the storey above dynamic.
  void SetRigidbody();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};
