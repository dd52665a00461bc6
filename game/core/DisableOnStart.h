#pragma once
#include "engine/scene/Behaviour.h"

/// Switches its object on and off again before the first frame: the children run their
/// creation steps once, and the object stays hidden until something switches it on.
class DisableOnStart : public engine::Behaviour {
 public:
  void Start() override;
};
