#pragma once

/// What the game controller asks of the terrain: shape the ground strip for a city.
/// The terrain modifier implements it; `Game::terrain` points at that behaviour.
class TerrainGenerator {
 public:
  virtual ~TerrainGenerator() = default;
  virtual void GenerateTerrain(bool bridge, int matIndex, bool coast) = 0;
};
