#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/Recyclable.h"

namespace engine {
class ParticleSystem;
}

/// A pooled visual effect (blast, debris, smoke): plays every particle system of its tree
/// when taken out and returns itself to the pool after its life time.
class GfxEffect : public Recyclable {
 public:
  // Set on the template.
  /// Seconds out of the pool before it recycles itself; below 0.0001 it never does.
  float _timeBeforeRecycle = 5.0f;
  /// Seconds between a recycle request and the return; below 0.001 it returns at once.
  float _delayBeforeCallRecyle = -1.0f;

  /// Restores the scale, restarts every particle system and arms the life timer.
  void Initialise() override;
  /// Cancels the pending timer, then returns (after the delay, if one is set).
  void Recycle() override;
  /// The plain return to the pool, called after the delay.
  void CallBaseRecycle();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
  engine::Vec3 _localScale{1.0f};
};
