#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class CharacterJoint;
}

/// A pre-built cable that parts when one of its parts is hit hard enough.
class Cable : public engine::Behaviour {
 public:
  engine::Ref<engine::CharacterJoint> _jointToBreak;

  /// Deletes the joint, if it is still there.
  void TakeDamage();

  void Fields(engine::FieldVisitor& v) override;
};
