#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class FixedJoint;
}

/// A charge stuck onto whatever the player touched; it goes off in the detonation
/// sequence, or on its own when the block it sits on shatters (the block detaches it
/// first). The firing and the blast arrive with the placed explosives.
class C4 : public engine::Behaviour {
 public:
  /// Added to the camera shake at detonation.
  float _shakeAmount = 1.0f;
  /// Holds the charge to what it was stuck on.
  engine::Ref<engine::FixedJoint> _fj;
  engine::Ref<engine::GameObject> _parent;
  /// False once detonated.
  bool _alive = true;

  /// Goes off once while alive.
  virtual void Detonate();

  void Fields(engine::FieldVisitor& v) override;
};
