#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {

/// Geometry shared by renderers and colliders: positions, optional per-vertex colours,
/// normals (computed when absent) and uvs, and one triangle list per sub-mesh.
/// Renderers upload a mesh again when its version changes.
class Mesh {
 public:
  std::vector<Vec3> vertices;
  std::vector<Color> colors;  // empty, or one per vertex
  std::vector<Vec3> normals;  // empty, or one per vertex
  std::vector<Vec2> uvs;      // empty, or one per vertex
  std::vector<std::vector<std::uint32_t>> subMeshes{1};

  std::vector<std::uint32_t>& Triangles(size_t subMesh = 0) { return subMeshes.at(subMesh); }
  const std::vector<std::uint32_t>& Triangles(size_t subMesh = 0) const { return subMeshes.at(subMesh); }
  size_t TriangleIndexCount() const;

  /// Flat-shading friendly normals: each vertex gets the area-weighted normal of its triangles.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return _bounds; }
  /// Tells renderers and colliders that the data changed.
  void MarkChanged() { ++_version; }
  std::uint64_t Version() const { return _version; }
  void Clear();

  /// Appends `other` transformed by `matrix` (normals rotated, colours kept). With
  /// `mergeSubMeshes` every sub-mesh of `other` lands in sub-mesh 0.
  void Append(const Mesh& other, const Mat4& matrix, bool mergeSubMeshes = true);
  /// Combines several meshes with matrices into one new mesh.
  struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Mat4 matrix{1.0f};
  };
  /// The bounds are computed once, over the whole result.
  static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& parts, bool mergeSubMeshes = true);

 private:
  /// Append without the bounds and the version step (Combine does those once).
  void AppendPart(const Mesh& other, const Mat4& matrix, bool mergeSubMeshes);

  Bounds _bounds;
  std::uint64_t _version = 1;
};

}  // namespace engine
