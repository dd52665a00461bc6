#pragma once
#include "engine/scene/Behaviour.h"

/// A trigger volume at the city's edge: whatever enters it is deleted, cables excepted.
class DestroyPiece : public engine::Behaviour {
 public:
  int _cableLayer = 20;

  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
