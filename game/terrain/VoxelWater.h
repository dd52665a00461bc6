#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace engine

/// A flat body of water drawn from a density grid with marching squares, meshed again
/// every frame: the samples above `isoSurface` are water. It starts as a block of water
/// over the samples 21 to 29 across and 21 to 24 up; nothing changes it yet.
class VoxelWater : public engine::Behaviour {
 public:
  /// Cells along x and y (set on the template); the third is not used.
  std::array<int, 3> dimensions{30, 25, 1};
  engine::Vec2 offset{0.0f};
  /// One per corner, index y + x * (Y + 1).
  std::vector<float> density;
  std::array<float, 4> square{};
  int squareCorners = 4;
  float isoSurface = 0.5f;
  std::vector<engine::Vec3> vertices;
  std::vector<std::uint32_t> triangles;
  std::vector<engine::Color> colours;
  int vertsCount = 0;
  int row = 0;

  int GetIndex(int x, int y) const { return y + x * (dimensions[1] + 1); }
  /// The grid position of a corner index.
  engine::Vec2 GetIndexPos(int index) const {
    return {static_cast<float>(index / (dimensions[1] + 1)), static_cast<float>(index % (dimensions[1] + 1))};
  }
  /// Water does not spread yet.
  void SpreadWater() {}
  const std::shared_ptr<engine::Mesh>& CurrentMesh() const { return _mesh; }
  /// Meshes the grid again and hands the mesh over.
  void Rebuild();

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  struct PositionHash {
    size_t operator()(const engine::Vec3& p) const;
  };
  void Cell(int x, int y);
  std::unordered_map<engine::Vec3, int, PositionHash> _verticesDictionary;
  std::shared_ptr<engine::Mesh> _mesh;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  engine::Ref<engine::MeshCollider> _meshCollider;
};
