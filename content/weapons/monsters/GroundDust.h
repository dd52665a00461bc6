#pragma once

#include "engine/base/Color.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
}

/// The one-shot puff of dust and grit a giant kicks up where a foot or fist meets the ground;
/// each creature picks its own size, speed and tint.
struct GroundDust {
  float duration;      ///< seconds the puff plays
  int count;           ///< particles in its single burst
  int maxParticles;    ///< particles alive at once at most
  float radius;        ///< m, the sphere the grit starts in
  engine::ParticleSystem::FloatRange lifetime, speed, size;
  engine::Color light, dark;  ///< the grit's colour range at birth
  float gravity;              ///< gravity modifier
  float grownSize;            ///< size factor a particle grows to by the end of its life

  /// Adds the puff's particle system to `o`, not playing until asked.
  engine::ParticleSystem& AddTo(engine::GameObject& o) const;
};
