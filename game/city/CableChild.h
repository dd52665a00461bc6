#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class Cable;

/// A part of a pre-built cable: a hit faster than 5 units a second breaks the cable.
class CableChild : public engine::Behaviour {
 public:
  static constexpr float BreakSpeed = 5.0f;
  engine::Ref<Cable> _cable;

  void Fields(engine::FieldVisitor& v) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};
