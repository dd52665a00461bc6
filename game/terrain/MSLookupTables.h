#pragma once
#include <array>

#include "engine/base/Math.h"

/// The marching-squares tables: a cell's corners, the eight points around it, the corners
/// of its edges, and the triangles of each of the sixteen corner configurations (bit k set
/// when corner k is solid). Shared by the voxel ground and the voxel water.
class MSLookupTables {
 public:
  /// Corner k of a cell, as an offset from its lower-left sample: counter-clockwise from the origin.
  static constexpr std::array<std::array<int, 2>, 4> CornerTableInt = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  /// The eight points around a unit cell counter-clockwise from the origin: point 2k is
  /// corner k, point 2e + 1 the midpoint of edge e.
  static constexpr std::array<std::array<float, 2>, 8> PointTable = {
      {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}}};
  /// The corners of each edge, in order; edges 0 and 2 run along x, 1 and 3 along y.
  static constexpr std::array<std::array<int, 2>, 4> EdgeIndexes = {{{0, 1}, {1, 2}, {2, 3}, {3, 0}}};

  /// Point indices of a configuration's triangles, three a triangle; -1 ends a row.
  static constexpr int RowLength = 13;
  using Row = std::array<int, RowLength>;
  static constexpr std::array<Row, 16> TriangleTable = {{
      {-1},
      {0, 7, 1, -1},
      {1, 3, 2, -1},
      {0, 7, 2, 2, 7, 3, -1},
      {3, 5, 4, -1},
      // The two saddles always join their solid corners through the cell's middle.
      {0, 7, 1, 1, 7, 5, 5, 3, 1, 3, 5, 4, -1},
      {1, 5, 2, 2, 5, 4, -1},
      {0, 7, 2, 2, 7, 5, 5, 4, 2, -1},
      {7, 6, 5, -1},
      {0, 6, 1, 1, 6, 5, -1},
      {7, 6, 5, 5, 1, 7, 1, 5, 3, 3, 2, 1, -1},
      {0, 6, 5, 5, 3, 0, 0, 3, 2, -1},
      {7, 6, 4, 4, 3, 7, -1},
      {0, 6, 1, 1, 6, 3, 3, 6, 4, -1},
      {7, 6, 4, 4, 2, 1, 1, 7, 4, -1},
      {0, 6, 4, 4, 2, 0, -1},
  }};

  /// How many triangles a configuration makes.
  static constexpr int TriangleCount(int configuration) {
    int n = 0;
    while (n < RowLength && TriangleTable[static_cast<size_t>(configuration)][static_cast<size_t>(n)] >= 0) ++n;
    return n / 3;
  }
};
