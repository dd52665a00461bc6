/*
 * Draws a block of water from a density grid as a flat mesh. Start allocates the grid and fills
 * the block; Rebuild then runs Cell over the grid, copies the gathered lists into the mesh, hands
 * it to the renderer and collider, and empties the lists. Update does this each frame, so a change
 * to `density` shows after the next one.
 */
#include "game/terrain/VoxelWater.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/terrain/MSLookupTables.h"

size_t VoxelWater::PositionHash::operator()(const engine::Vec3& p) const {
  std::uint32_t b[3];
  std::memcpy(b, &p, sizeof b);
  std::uint64_t h = (static_cast<std::uint64_t>(b[0]) << 32) ^ (static_cast<std::uint64_t>(b[1]) * 0x9E3779B97F4A7C15ull) ^ b[2];
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<size_t>(h);
}

void VoxelWater::Fields(engine::FieldVisitor& v) {
  v("dimensionsX", dimensions[0]);
  v("dimensionsY", dimensions[1]);
  v("dimensionsZ", dimensions[2]);
  v("offset", offset);
  v("isoSurface", isoSurface);
  v("squareCorners", squareCorners);
}

void VoxelWater::Start() {
  _mesh = std::make_shared<engine::Mesh>();
  _meshRenderer = gameObject().GetComponent<engine::MeshRenderer>();
  _meshCollider = gameObject().GetComponent<engine::MeshCollider>();
  dimensions[0] = std::max(dimensions[0], 1);
  dimensions[1] = std::max(dimensions[1], 1);
  offset = {static_cast<float>(dimensions[0] / 2), static_cast<float>(dimensions[1] / 2)};
  density.assign(static_cast<size_t>(dimensions[0] + 1) * static_cast<size_t>(dimensions[1] + 1), 0.0f);
  // With `isoSurface` at 0.5 the outline falls halfway between the block's samples of 1 and the
  // zeros around them: 20.5 to 29.5 across and 20.5 to 24.5 up, in grid units. A smaller grid cuts
  // the block off.
  for (int x = 0; x <= dimensions[0]; ++x)
    for (int y = 0; y <= dimensions[1]; ++y)
      if (y >= 21 && y <= 24 && x >= 21 && x <= 29) density[static_cast<size_t>(GetIndex(x, y))] = 1.0f;
  Rebuild();
}

void VoxelWater::Update() { Rebuild(); }

void VoxelWater::Rebuild() {
  // There is no mesh until Start has run.
  if (!_mesh) return;
  for (int y = 0; y < dimensions[1]; ++y)
    for (int x = 0; x < dimensions[0]; ++x) Cell(x, y);
  engine::Mesh& m = *_mesh;
  m.Clear();
  m.vertices = vertices;
  m.Triangles(0) = triangles;
  m.colors = colours;  // empty: the material colours the water
  m.RecalculateBounds();
  m.MarkChanged();
  if (engine::MeshRenderer* r = _meshRenderer.Get()) r->mesh = _mesh;
  if (engine::MeshCollider* c = _meshCollider.Get()) c->SetSharedMesh(_mesh);
  // Left uncleared, these would make the next pass append to this one's triangles and reuse its
  // vertex indices.
  vertices.clear();
  triangles.clear();
  colours.clear();
  _verticesDictionary.clear();
  vertsCount = 0;
}

void VoxelWater::Cell(int x, int y) {
  int configuration = 0;
  for (int k = 0; k < squareCorners && k < 4; ++k) {
    const auto& c = MSLookupTables::CornerTableInt[static_cast<size_t>(k)];
    square[static_cast<size_t>(k)] = density[static_cast<size_t>(GetIndex(x + c[0], y + c[1]))];
    // Water lies above the level, the reverse of the terrain's test; a sample equal to it stays
    // dry.
    if (square[static_cast<size_t>(k)] > isoSurface) configuration |= 1 << k;
  }
  row = configuration;
  if (configuration == 0) return;
  const engine::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
  const auto& points = MSLookupTables::TriangleTable[static_cast<size_t>(configuration)];
  for (size_t i = 0; i < points.size() && points[i] >= 0; ++i) {
    const int p = points[i];
    const auto& table = MSLookupTables::PointTable[static_cast<size_t>(p)];
    engine::Vec2 at = cell + engine::Vec2{table[0], table[1]};
    // Odd points slide along an edge. With sample a at 1 and b at 0, t is (0.5 - 1) / (0 - 1) =
    // 0.5, so the formula holds whichever end is wet.
    if (p % 2 == 1) {
      const auto e = static_cast<size_t>((p - 1) / 2);
      const auto a = static_cast<size_t>(MSLookupTables::EdgeIndexes[e][0]), b = static_cast<size_t>(MSLookupTables::EdgeIndexes[e][1]);
      const float t = (isoSurface - square[a]) / (square[b] - square[a]);
      const auto& ca = MSLookupTables::CornerTableInt[a];
      const auto& cb = MSLookupTables::CornerTableInt[b];
      if (e == 0 || e == 2) at.x = cell.x + static_cast<float>(ca[0]) + static_cast<float>(cb[0] - ca[0]) * t;
      else at.y = cell.y + static_cast<float>(ca[1]) + static_cast<float>(cb[1] - ca[1]) * t;
    }
    const engine::Vec3 vert{at.x - offset.x, at.y - offset.y, 0.0f};
    // `vertsCount` is the index a new vertex will get, so it has to advance with each push.
    const auto [it, added] = _verticesDictionary.try_emplace(vert, vertsCount);
    if (added) {
      vertices.push_back(vert);
      ++vertsCount;
    }
    triangles.push_back(static_cast<std::uint32_t>(it->second));
  }
}
