#pragma once

/// Saved strengths of the meteor.
struct MeteorSettings {
  float ExplosionForce = 0.0f;
  float BlastRadius = 0.0f;

  bool operator==(const MeteorSettings&) const = default;
};
