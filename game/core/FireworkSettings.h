#pragma once

/// Saved strengths of the firework.
struct FireworkSettings {
  float ExplosionForce = 0.0f;
  float BlastRadius = 0.0f;

  bool operator==(const FireworkSettings&) const = default;
};
