#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class GfxEffect;

/// A building that sinks into the ground as a whole once its health is gone.
class Building : public engine::Behaviour {
 public:
  float _health = 10.0f;
  /// Pooled debris effect; refers to the taken instance once collapsing.
  engine::Ref<GfxEffect> _debrisTemplate;
  /// Units per second of the sinking.
  float _collapseSpeed = 2.0f;
  bool _collapsing = false;

  void TakeDamage(float damage);
  void Collapse();

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
};
