/*
 * Applies its gravityLevel field to the physics world once, on creation.
 */
#include "game/core/GravitySelect.h"

#include "engine/physics/Physics.h"

void GravitySelect::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("gravityLevel", gravityLevel);
}

void GravitySelect::Awake() { engine::Physics::SetGravity({0.0f, gravityLevel, 0.0f}); }
