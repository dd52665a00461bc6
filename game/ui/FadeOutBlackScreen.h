#pragma once
#include "engine/scene/Behaviour.h"

/// Placed in a scene: lifts the black screen before the scene's first frame.
class FadeOutBlackScreen : public engine::Behaviour {
 public:
  void Start() override;
};
