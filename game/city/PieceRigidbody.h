#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

/// One piece of a pre-broken storey (layer 9). Loose pieces wait in the merger's
/// registry until they have fallen, turned and come to rest; then they lose their body
/// (their collider stays, static, so what still moves lands on them) and their triangles
/// are baked into a combined mesh. Pieces are small and fast: they are swept (continuous
/// collision) so they do not pass through the ground.
class PieceRigidbody : public engine::Behaviour {
 public:
  /// Degrees the piece must have turned from its laid-out rotation before it is baked.
  float _errorMarginBeforeMerge = 20.0f;
  /// The piece's own body; null once it has been taken out of the physics world.
  engine::Ref<engine::Rigidbody> _rigidbody;
  /// The piece's rotation as laid out in its template.
  engine::Quat _originalRot = engine::QuatIdentity;
  /// Seconds the piece must have stayed under its body's sleep thresholds to count as at
  /// rest, whether or not the rest of its pile still moves (0.4 s: shorter than a merge
  /// period, so a piece woken by a neighbour is taken by the pass after next at the latest).
  float _restHoldSeconds = RestHoldSeconds;
  static constexpr float RestHoldSeconds = 0.4f;

  /// Has a body that sleeps or has been at rest for the hold time, and the piece has
  /// turned more than the margin.
  bool IsRestingAfterMoved() const;
  /// Deletes the body; the collider stays as a static one, so neighbours that still move
  /// keep landing on the piece. The piece stays visible where it lies.
  void RemoveFromPhysics();

  void Awake() override;

  /// Stray pieces that leave every camera's view are deleted.
  void OnBecameInvisible() override;

  void Fields(engine::FieldVisitor& v) override;
};
