#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/terrain/MSLookupTables.h"

namespace engine {
class Camera;
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace engine

/// An editable slab of ground: a grid of density samples in the x-y plane whose solid part
/// (density below `isoSurface`) is filled by marching squares, its outline extruded 100
/// units along +z. The same mesh goes to the display and the collider. While pointer
/// button 0 is held it digs under the pointer, while button 1 is held it builds, and the
/// whole grid is meshed again.
class VoxelTerrain : public engine::Behaviour {
 public:
  /// The marching-squares tables, the same ones the voxel water uses.
  static constexpr auto& CornerTableInt = MSLookupTables::CornerTableInt;
  static constexpr auto& PointTable = MSLookupTables::PointTable;
  static constexpr auto& EdgeIndexes = MSLookupTables::EdgeIndexes;
  static constexpr auto& TriangleTable = MSLookupTables::TriangleTable;
  /// How far the outline is extruded along +z.
  static constexpr float Depth = 100.0f;

  /// Cells along x and y (set on the template); the third is not used.
  std::array<int, 3> dimensions{32, 16, 1};
  /// (X div 2, Y div 2): grid coordinates minus this are local positions.
  engine::Vec2 offset{0.0f};
  /// One per sample, index y + x * (Y + 1), in [-1, 1]; solid below `isoSurface`.
  std::vector<float> density;
  /// One shade per sample in [0, 1], the red of the vertex colours.
  std::vector<float> terrainColour;
  float isoSurface = 0.5f;
  int squareCorners = 4;
  std::array<float, 4> square{};
  int row = 0;

  // Mesh building, reused for every rebuild.
  std::vector<engine::Vec3> vertices;
  std::vector<std::uint32_t> triangles;
  std::vector<engine::Color> colours;
  int vertsCount = 0;

  engine::Ref<engine::Camera> camera;

  int GetIndex(int x, int y) const { return y + x * (dimensions[1] + 1); }
  float SampleTerrain(int x, int y) const { return density[static_cast<size_t>(GetIndex(x, y))]; }
  /// The mesh built last.
  const std::shared_ptr<engine::Mesh>& CurrentMesh() const { return _mesh; }

  /// Allocates the grid for `dimensions`, fills the starting field and builds the mesh;
  /// the object's creation does it, a builder may call it again after changing the size.
  void Setup();
  /// The starting field: solid below grid height 7.5, darker towards the bottom.
  void PopulateDensity();
  /// Digs (amount > 0) or builds (amount < 0) around a world point.
  void ChangeTerrain(const engine::Vec3& pos, int amount);
  /// Meshes the whole field again and hands the mesh over.
  void OnTerrainGenerate();
  void PopulateVoxels();
  void CreateVoxel(int x, int y);
  void CreateTriangle(int x, int y, int point);
  /// The index of the vertex at `vert`, made (with the shade of the cell's upper-right
  /// sample) when new.
  int VertForIndices(const engine::Vec3& vert, int x, int y);
  int GetSquareConfiguration(const std::array<float, 4>& corners) const;
  /// Side walls along the outline of the front face.
  void GenerateDepth();
  void CreateMesh();
  void ClearData();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  struct PositionHash {
    size_t operator()(const engine::Vec3& p) const;
  };
  /// Shares vertices between neighbouring cells by exact position.
  std::unordered_map<engine::Vec3, int, PositionHash> _verticesDictionary;
  /// Keyed by (smaller, larger) vertex index: the edge as it runs in its triangle.
  std::unordered_map<std::uint64_t, std::pair<int, int>> _edges;
  std::unordered_map<std::uint64_t, std::pair<int, int>> _allEdges;
  std::shared_ptr<engine::Mesh> _mesh;
  engine::Ref<engine::MeshRenderer> _renderer;
  engine::Ref<engine::MeshCollider> _collider;
  size_t _loggedVertices = static_cast<size_t>(-1);
};
