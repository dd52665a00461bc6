#pragma once

/// Saved strength of the cluster bomb.
struct ClusterBombSettings {
  int BombsToSpawn = 0;

  bool operator==(const ClusterBombSettings&) const = default;
};
