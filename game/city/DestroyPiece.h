#pragma once
#include "engine/scene/Behaviour.h"
#include "game/core/Layers.h"

/// A trigger volume at the city's edge: whatever enters it is deleted, cables excepted.
class DestroyPiece : public engine::Behaviour {
 public:
  int _cableLayer = Layers::Cable;

  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
