#pragma once
#include "engine/scene/Behaviour.h"

/// A solid object that deletes everything that touches it.
class DestroyOnContact : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};
