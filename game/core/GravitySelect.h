#pragma once
#include "engine/scene/Behaviour.h"

/// Sets the world's gravity when its object is created.
class GravitySelect : public engine::Behaviour {
 public:
  /// Metres per second squared along y.
  float gravityLevel = -4.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};
