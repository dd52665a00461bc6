#pragma once

/// The ground strip a city is built on: a bridge gap, the ground material, a coast.
struct TerrainVariant {
  bool bridge = false;
  int matIndex = 0;
  bool coast = false;

  bool operator==(const TerrainVariant&) const = default;
};

/// The variant for a city index: each city owns three consecutive indexes, and a few
/// cities have their own ground.
TerrainVariant TerrainVariantFor(int cityIndex);
