#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;

/// Where a particle met a collider this frame.
struct ParticleCollisionEvent {
  Vec3 intersection{0.0f};
  Vec3 normal{0.0f};
  Vec3 velocity{0.0f};  // the particle's velocity as it hit
  Ref<Collider> collider;
};

}  // namespace engine
