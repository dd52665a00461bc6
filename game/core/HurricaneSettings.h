#pragma once

/// Saved strength of the hurricane.
struct HurricaneSettings {
  float Force = 0.0f;

  bool operator==(const HurricaneSettings&) const = default;
};
