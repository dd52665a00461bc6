#pragma once
#include <memory>

#include "engine/base/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A collider from a mesh. Convex: the convex hull of its vertices, usable by bodies.
/// Not convex: the triangles themselves, for static ground and walls (a body given one
/// uses its hull instead). A static triangle mesh follows its mesh: when the mesh's
/// Version() changes (Mesh::MarkChanged) the shape is refreshed before the next query
/// or step; if only vertex positions moved the tree is refitted, which is cheap.
class MeshCollider final : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider&) = default;

  const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  bool Convex() const { return _convex; }
  void SetConvex(bool convex);
  /// Rebuilds the shape from the mesh now-ish (before the next query or step). Needed
  /// for convex colliders; triangle meshes also notice Mesh::MarkChanged on their own.
  void MarkMeshChanged();

  engine::Bounds Bounds() const override;
  Vec3 ClosestPoint(const Vec3& point) const override;
  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<const Mesh> _mesh;
  bool _convex = false;  ///< a hull of the vertices; off: the triangles themselves (static colliders only)
};

}  // namespace engine
