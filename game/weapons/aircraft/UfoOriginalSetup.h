#pragma once
#include "engine/base/Math.h"

/// Where one piece of an intact saucer wreck stands: world and local pose.
struct UfoOriginalSetup {
  engine::Vec3 Position{0.0f};
  engine::Vec3 LocalPosition{0.0f};
  engine::Quat Rotation = engine::QuatIdentity;
  engine::Quat LocalRotation = engine::QuatIdentity;
};
