#pragma once

/// Saved strengths of the nuclear bomb.
struct NukeSettings {
  float ExplosionForce = 0.0f;
  float BlastRadius = 0.0f;
  float ProjectileSpeed = 0.0f;

  bool operator==(const NukeSettings&) const = default;
};
