#pragma once

/// Saved strength of the volcano.
struct VolcanoSettings {
  int NumFireBalls = 0;

  bool operator==(const VolcanoSettings&) const = default;
};
