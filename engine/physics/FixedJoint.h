#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Holds two bodies (or a body and the world) in the relative pose they had when joined.
class FixedJoint final : public Joint {
 public:
  FixedJoint() = default;
  FixedJoint(const FixedJoint&) = default;
};

}  // namespace engine
