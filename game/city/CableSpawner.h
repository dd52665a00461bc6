#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}
class CableDynamic;

/// Hangs a cable of jointed links, one per unit of length, between two bodies.
class CableSpawner : public engine::Behaviour {
 public:
  engine::Ref<CableDynamic> cablePiece;
  engine::Ref<engine::Rigidbody> start;
  engine::Ref<engine::Rigidbody> end;

  /// Links made by the last build, in order from `start`.
  int LinkCount() const { return _links; }

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  int _links = 0;
};
