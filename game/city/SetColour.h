#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"

/// Tints its object's own material with one of its colours, drawn at creation.
class SetColour : public engine::Behaviour {
 public:
  std::vector<engine::Color> colours;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};
