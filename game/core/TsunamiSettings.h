#pragma once

/// Saved strength of the tsunami; it gets no default, so it stays missing until a weapon-settings save writes it.
struct TsunamiSettings {
  float Force = 0.0f;

  bool operator==(const TsunamiSettings&) const = default;
};
