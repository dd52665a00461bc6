#pragma once

/// Saved strengths of the plain bomb.
struct BombSettings {
  float ExplosionForce = 0.0f;
  float BlastRadius = 0.0f;
  float ProjectileSpeed = 0.0f;

  bool operator==(const BombSettings&) const = default;
};
