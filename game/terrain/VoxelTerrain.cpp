/*
 * Turns a grid of density samples into one ground mesh and rebuilds it whole after each edit.
 * Setup sizes and fills the grid, then OnTerrainGenerate runs four steps whose order matters:
 * cells to front triangles, outline to side walls, lists into the mesh, lists emptied. Update
 * changes samples through ChangeTerrain while a button is held and runs those steps again. The
 * steps share the vertex, triangle and colour lists and the position dictionary, so none of them
 * works alone.
 */
#include "game/terrain/VoxelTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Mesh.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Gives an edge the same key from either end, since two triangles may run it in opposite
// directions: (5, 2) and (2, 5) both put 2 in the upper half and 5 in the lower.
std::uint64_t EdgeKey(int a, int b) {
  const auto lo = static_cast<std::uint32_t>(std::min(a, b)), hi = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

}  // namespace

// Hashes the raw bits without rounding, so positions that differ in the last bit are separate
// vertices.
size_t VoxelTerrain::PositionHash::operator()(const engine::Vec3& p) const {
  std::uint32_t b[3];
  std::memcpy(b, &p, sizeof b);
  std::uint64_t h = (static_cast<std::uint64_t>(b[0]) << 32) ^ (static_cast<std::uint64_t>(b[1]) * 0x9E3779B97F4A7C15ull) ^ b[2];
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<size_t>(h);
}

void VoxelTerrain::Fields(engine::FieldVisitor& v) {
  v("dimensionsX", dimensions[0]);
  v("dimensionsY", dimensions[1]);
  v("dimensionsZ", dimensions[2]);
  v("offset", offset);
  v("isoSurface", isoSurface);
  v("squareCorners", squareCorners);
  v("camera", camera);
}

// The renderer and collider are looked up first because Setup ends by handing them the first mesh.
void VoxelTerrain::Awake() {
  camera = engine::Camera::Main();
  _renderer = gameObject().GetComponent<engine::MeshRenderer>();
  _collider = gameObject().GetComponent<engine::MeshCollider>();
  Setup();
}

void VoxelTerrain::Setup() {
  dimensions[0] = std::max(dimensions[0], 1);
  dimensions[1] = std::max(dimensions[1], 1);
  offset = {static_cast<float>(dimensions[0] / 2), static_cast<float>(dimensions[1] / 2)};
  const size_t samples = static_cast<size_t>(dimensions[0] + 1) * static_cast<size_t>(dimensions[1] + 1);
  density.assign(samples, 0.0f);
  terrainColour.assign(samples, 0.0f);
  if (!_mesh) _mesh = std::make_shared<engine::Mesh>();
  const size_t cells = static_cast<size_t>(dimensions[0]) * static_cast<size_t>(dimensions[1]);
  _verticesDictionary.reserve(cells * 2);
  _edges.reserve(cells);
  _allEdges.reserve(cells * 4);
  PopulateDensity();
  OnTerrainGenerate();
}

void VoxelTerrain::PopulateDensity() {
  for (int x = 0; x <= dimensions[0]; ++x)
    for (int y = 0; y <= dimensions[1]; ++y) {
      const auto i = static_cast<size_t>(GetIndex(x, y));
      // Row 7 gets 0 and row 8 gets 1, so with `isoSurface` at 0.5 the surface is interpolated to
      // 7.5.
      density[i] = std::clamp(static_cast<float>(y) - 7.0f, -1.0f, 1.0f);
      terrainColour[i] = std::clamp(static_cast<float>(y) / 7.5f, 0.0f, 1.0f);
    }
}

void VoxelTerrain::Update() {
  engine::Camera* cam = camera.Get();
  if (!cam) return;
  const engine::Vec2 pointer = engine::Input::MousePosition();
  if (engine::Input::GetMouseButton(0)) {
    ChangeTerrain(cam->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}), 1);
    OnTerrainGenerate();
  }
  if (engine::Input::GetMouseButton(1)) {
    ChangeTerrain(cam->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}), -1);
    OnTerrainGenerate();
  }
}

void VoxelTerrain::ChangeTerrain(const engine::Vec3& pos, int amount) {
  const engine::Vec3 local = transform().InverseTransformPoint(pos);
  const engine::Vec2 c{local.x + offset.x, local.y + offset.y};
  // Converting NaN or infinity to int below would be undefined.
  if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
  // Only the samples within the wider (shading) brush can change.
  const int x0 = std::max(0, static_cast<int>(std::floor(c.x - 4.0f))), x1 = std::min(dimensions[0], static_cast<int>(std::ceil(c.x + 4.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(c.y - 4.0f))), y1 = std::min(dimensions[1], static_cast<int>(std::ceil(c.y + 4.0f)));
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      const auto i = static_cast<size_t>(GetIndex(x, y));
      const float d = glm::length(c - engine::Vec2{static_cast<float>(x), static_cast<float>(y)});
      // Digging raises density towards empty, building lowers it. The change fades linearly to
      // nothing at distance 2: with amount 1 the centre gains 0.25, a sample 1 away 0.125.
      if (d < 2.0f) density[i] = std::clamp(density[i] + (1.0f - d / 2.0f) * static_cast<float>(amount) * 0.25f, -1.0f, 1.0f);
      // Only building darkens, out to distance 4: by 0.1 at the centre and 0.05 at distance 2.
      if (amount < 0) terrainColour[i] = std::clamp(terrainColour[i] - std::clamp(1.0f - d / 4.0f, 0.0f, 1.0f) / 10.0f, 0.0f, 1.0f);
    }
}

void VoxelTerrain::OnTerrainGenerate() {
  PopulateVoxels();
  GenerateDepth();
  CreateMesh();
  ClearData();
}

void VoxelTerrain::PopulateVoxels() {
  for (int y = 0; y < dimensions[1]; ++y)
    for (int x = 0; x < dimensions[0]; ++x) CreateVoxel(x, y);
}

// Sets bit k when corner k is solid, so corners of 0, 0, 1, 1 give 1 + 2 = 3. A sample exactly at
// `isoSurface` counts as empty.
int VoxelTerrain::GetSquareConfiguration(const std::array<float, 4>& corners) const {
  int configuration = 0;
  for (int k = 0; k < 4; ++k)
    if (corners[static_cast<size_t>(k)] < isoSurface) configuration |= 1 << k;
  return configuration;
}

void VoxelTerrain::CreateVoxel(int x, int y) {
  for (int k = 0; k < squareCorners && k < 4; ++k)
    square[static_cast<size_t>(k)] = SampleTerrain(x + CornerTableInt[static_cast<size_t>(k)][0], y + CornerTableInt[static_cast<size_t>(k)][1]);
  row = GetSquareConfiguration(square);
  if (row == 0) return;
  const MSLookupTables::Row& points = TriangleTable[static_cast<size_t>(row)];
  for (size_t i = 0; i + 2 < points.size() && points[i] >= 0; i += 3) {
    CreateTriangle(x, y, points[i]);
    CreateTriangle(x, y, points[i + 1]);
    CreateTriangle(x, y, points[i + 2]);
  }
}

// Adds one corner of a triangle. Even points sit at fixed places in the cell; odd ones slide along
// edge (point - 1) / 2, so point 5 lies on edge 2.
void VoxelTerrain::CreateTriangle(int x, int y, int point) {
  const auto p = static_cast<size_t>(point);
  const engine::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
  engine::Vec2 at;
  if (point % 2 == 0) {
    at = cell + engine::Vec2{PointTable[p][0], PointTable[p][1]};
  } else {
    const auto e = static_cast<size_t>((point - 1) / 2);
    const auto a = static_cast<size_t>(EdgeIndexes[e][0]), b = static_cast<size_t>(EdgeIndexes[e][1]);
    // How far from a to b the density reaches `isoSurface`: samples 0.25 and 1 give 0.25 / 0.75, a
    // third of the way.
    const float t = (isoSurface - square[a]) / (square[b] - square[a]);
    const engine::Vec2 A = cell + engine::Vec2{static_cast<float>(CornerTableInt[a][0]), static_cast<float>(CornerTableInt[a][1])};
    const engine::Vec2 B = cell + engine::Vec2{static_cast<float>(CornerTableInt[b][0]), static_cast<float>(CornerTableInt[b][1])};
    const engine::Vec2 q = A + (B - A) * t;
    if (e == 0 || e == 2) at = {q.x, cell.y + PointTable[p][1]};
    else at = {cell.x + PointTable[p][0], q.y};
  }
  const engine::Vec3 vert{at.x - offset.x, at.y - offset.y, 0.0f};
  triangles.push_back(static_cast<std::uint32_t>(VertForIndices(vert, x, y)));
}

// A shared vertex keeps the shade of the cell that made it first. `vertsCount` has to equal the
// size of `vertices` here, as it is the index handed out.
int VoxelTerrain::VertForIndices(const engine::Vec3& vert, int x, int y) {
  const auto [it, added] = _verticesDictionary.try_emplace(vert, vertsCount);
  if (!added) return it->second;
  vertices.push_back(vert);
  colours.emplace_back(terrainColour[static_cast<size_t>(GetIndex(x + 1, y + 1))], 0.0f, 0.0f, 1.0f);
  return vertsCount++;
}

void VoxelTerrain::GenerateDepth() {
  if (vertices.empty()) return;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int t[3] = {static_cast<int>(triangles[i]), static_cast<int>(triangles[i + 1]), static_cast<int>(triangles[i + 2])};
    for (int k = 0; k < 3; ++k) {
      const int s = t[k], e = t[(k + 1) % 3];
      const std::uint64_t key = EdgeKey(s, e);
      // An edge met a second time lies between two triangles, so it leaves the outline;
      // `_allEdges` still remembers it, so a third meeting can't put it back. Two triangles
      // forming a square have 5 distinct edges, of which 4 remain.
      if (_allEdges.count(key)) {
        _edges.erase(key);
      } else {
        _allEdges.emplace(key, std::make_pair(s, e));
        _edges.emplace(key, std::make_pair(s, e));
      }
    }
  }
  // Finds or makes the vertex behind v, so adjoining walls share it. The index comes from the
  // list's size because `vertsCount` isn't advanced for these.
  auto back = [&](int v) {
    const engine::Vec3 at = vertices[static_cast<size_t>(v)] + engine::Vec3{0.0f, 0.0f, Depth};
    const auto [it, added] = _verticesDictionary.try_emplace(at, static_cast<int>(vertices.size()));
    if (added) {
      vertices.push_back(at);
      colours.emplace_back(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return static_cast<std::uint32_t>(it->second);
  };
  for (const auto& [key, edge] : _edges) {
    const auto s = static_cast<std::uint32_t>(edge.first), e = static_cast<std::uint32_t>(edge.second);
    const std::uint32_t bs = back(edge.first), be = back(edge.second);
    // The stored direction of the edge sets which way both wall triangles wind, which is why the
    // pair isn't sorted like its key.
    triangles.insert(triangles.end(), {s, bs, be, be, e, s});
  }
  _edges.clear();
  _allEdges.clear();
}

void VoxelTerrain::CreateMesh() {
  // The size of each new mesh goes to the log when it changes (not every frame a button
  // is held, which would flood it).
  if (vertices.size() != _loggedVertices) {
    engine::Log::Info("vertices length " + std::to_string(vertices.size()) + " colours length " + std::to_string(colours.size()));
    _loggedVertices = vertices.size();
  }
  engine::Mesh& m = *_mesh;
  m.Clear();
  m.vertices = vertices;
  m.colors = colours;
  m.Triangles(0) = triangles;
  m.RecalculateBounds();
  m.MarkChanged();
  if (engine::MeshRenderer* r = _renderer.Get()) r->mesh = _mesh;
  if (engine::MeshCollider* c = _collider.Get()) c->SetSharedMesh(_mesh);
}

// Indices start from 0 again on the next rebuild, so the dictionary and counter are reset with the
// lists; an old entry would point at a vertex that is gone.
void VoxelTerrain::ClearData() {
  vertices.clear();
  triangles.clear();
  colours.clear();
  _verticesDictionary.clear();
  vertsCount = 0;
}
