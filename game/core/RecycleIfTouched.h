#pragma once
#include "engine/scene/Behaviour.h"

/// Sends every pooled object that touches its object back to the pool (a kill volume).
class RecycleIfTouched : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
