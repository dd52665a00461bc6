/*
 * Deletes the referenced element when a joint breaks, whatever the force; an element already gone
 * is skipped.
 */
#include "game/city/ElectricObject.h"

#include "engine/scene/SceneManager.h"

void ElectricObject::OnJointBreak(float) {
  if (engine::GameObject* e = element.Get()) engine::Destroy(*e);
}

void ElectricObject::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("element", element);
}
