#pragma once
#include "engine/scene/Behaviour.h"

/// A small projectile that deletes itself when it touches anything.
class Bullet : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};
