#pragma once

/// Saved strengths of the C4 charge.
struct C4Settings {
  float ExplosionForce = 0.0f;
  float BlastRadius = 0.0f;

  bool operator==(const C4Settings&) const = default;
};
