#pragma once

/// Saved strengths of the earthquake.
struct EarthquakeSettings {
  float StartForce = 0.0f;
  float EndForce = 0.0f;

  bool operator==(const EarthquakeSettings&) const = default;
};
