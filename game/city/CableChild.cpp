/*
 * Passes hard hits on to the shared Cable; only relative speed counts, and exactly `BreakSpeed` is
 * not enough.
 */
#include "game/city/CableChild.h"

#include <glm/glm.hpp>

#include "engine/physics/Collision.h"
#include "game/city/Cable.h"

void CableChild::OnCollisionEnter(const engine::Collision& collision) {
  if (glm::length(collision.relativeVelocity) > BreakSpeed)
    if (Cable* cable = _cable.Get()) cable->TakeDamage();
}

void CableChild::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_cable", _cable);
}
