#pragma once

/// Saved strengths of the particle beam.
struct ParticleBeamSettings {
  float BlastForce = 0.0f;
  float BlastRadius = 0.0f;
  float HitDelay = 0.0f;

  bool operator==(const ParticleBeamSettings&) const = default;
};
