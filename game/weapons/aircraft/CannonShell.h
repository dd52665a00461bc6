#pragma once
#include "engine/scene/Ref.h"
#include "game/weapons/base/WeaponBase.h"

namespace engine {
class Collision;
}

/// One round of the attack jet's cannon, an unpooled copy: on its first touch it bursts
/// with a small blast of its own template values (splintering a storey, knocking pieces
/// about), shows its hit effect and is gone; a shell that hits nothing goes after `_life`.
class CannonShell : public WeaponBase {
 public:
  // Set on the template.
  /// Seconds a shell that hits nothing lives.
  float _life = 3.0f;

  bool _alive = true;

  void Initialise() override {}
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Fields(engine::FieldVisitor& v) override;

  /// Bursts where it is, once.
  void Hit();
};
