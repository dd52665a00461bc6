/*
 * Maps a city index to its ground by fixed ranges: 7 gives a bridge, unlisted or negative indexes
 * the defaults.
 */
#include "game/core/TerrainVariant.h"

TerrainVariant TerrainVariantFor(int cityIndex) {
  if (cityIndex >= 3 && cityIndex <= 5) return {false, 2, false};
  if (cityIndex >= 6 && cityIndex <= 8) return {true, 0, false};
  if (cityIndex >= 12 && cityIndex <= 14) return {false, 1, false};
  if (cityIndex >= 21 && cityIndex <= 23) return {false, 3, true};
  return {};
}
