#pragma once

/// Saved strengths of the black hole.
struct BlackHoleSettings {
  float EffectRadius = 0.0f;
  float Force = 0.0f;
  float DestroyDistance = 0.0f;

  bool operator==(const BlackHoleSettings&) const = default;
};
