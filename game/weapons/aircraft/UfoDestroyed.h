#pragma once
#include <vector>

#include "game/core/GfxEffect.h"
#include "game/weapons/aircraft/UfoOriginalSetup.h"

/// The pooled wreck of a saucer: its pieces fly apart, and every reuse puts them back in
/// the intact saucer's shape first.
class UfoDestroyed : public GfxEffect {
 public:
  /// Outward speed the pieces leave with, m/s.
  float _burstSpeed = 5.0f;

  std::vector<UfoOriginalSetup> _ufoOriginalTransform;

  void Awake() override;
  void Initialise() override;
  void Fields(engine::FieldVisitor& v) override;
};
