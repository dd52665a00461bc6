#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

/// Hides and shows the interface through its animator's "HideUI" parameter.
class UIHide : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  /// The interface is hidden.
  bool hideUI = false;

  /// Bound to the hide button: flips hideUI and hands it to the animator.
  void SetUIState();

  void Fields(engine::FieldVisitor& v) override;
};
