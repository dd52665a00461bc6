#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

/// One piece of a pre-broken storey (layer 9). Loose pieces wait in the merger's
/// registry until they have fallen, turned and come to rest; then they lose their
/// physics and their triangles are baked into a combined mesh.
class PieceRigidbody : public engine::Behaviour {
 public:
  /// Degrees the piece must have turned from its laid-out rotation before it is baked.
  float _errorMarginBeforeMerge = 20.0f;
  /// The piece's own body; null once it has been taken out of the physics world.
  engine::Ref<engine::Rigidbody> _rigidbody;
  /// The piece's rotation as laid out in its template.
  engine::Quat _originalRot = engine::QuatIdentity;

  /// Has a body, that body sleeps, and the piece has turned more than the margin.
  bool IsRestingAfterMoved() const;
  /// Deletes the body and the collider; the piece stays visible where it lies.
  void RemoveFromPhysics();

  /// Stray pieces that leave every camera's view are deleted.
  void OnBecameInvisible() override;

  void Fields(engine::FieldVisitor& v) override;
};
