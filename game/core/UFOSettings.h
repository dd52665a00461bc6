#pragma once

/// Saved strengths of the flying saucer's blast.
struct UFOSettings {
  float ExplosionForce = 0.0f;
  float BlastRadius = 0.0f;

  bool operator==(const UFOSettings&) const = default;
};
