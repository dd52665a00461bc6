#pragma once

/// Saved strengths of the antimatter blast.
struct AntimatterExplosionSettings {
  float EffectRadius = 0.0f;
  float SuctionForce = 0.0f;
  float ExplosionForce = 0.0f;

  bool operator==(const AntimatterExplosionSettings&) const = default;
};
