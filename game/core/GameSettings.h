#pragma once

/// The game's one stored option, saved as "GameData".
struct GameSettings {
  /// Exploding cars damage what is around them.
  bool CarExplosionCauseDamage = false;

  bool operator==(const GameSettings&) const = default;
};
