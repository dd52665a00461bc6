/*
 * Cuts the cable by destroying one chosen joint; a repeated call finds none and does nothing.
 */
#include "game/city/Cable.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/scene/SceneManager.h"

void Cable::TakeDamage() {
  if (engine::CharacterJoint* joint = _jointToBreak.Get()) engine::Destroy(*joint);
}

void Cable::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_jointToBreak", _jointToBreak);
}
