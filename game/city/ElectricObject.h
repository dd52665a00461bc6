#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// Removes its element (a lamp, a lit sign) when a joint on it breaks.
class ElectricObject : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> element;

  void Fields(engine::FieldVisitor& v) override;
  void OnJointBreak(float breakForce) override;
};
