/*
 * Holds a shared mesh and its convex switch, and reports a changed shape through the base class's
 * ShapeChanged. Bounds come from the mesh itself, while the nearest point is asked of the physics
 * world first.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  _mesh = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  // Setting the same value again must not cause a needless shape change.
  if (_convex == convex) return;
  _convex = convex;
  ShapeChanged();
}

void MeshCollider::MarkMeshChanged() { ShapeChanged(); }

engine::Bounds MeshCollider::Bounds() const {
  // Without vertices the bounds shrink to a point at the transform, which also keeps `vertices[0]`
  // below valid.
  if (!_mesh || _mesh->vertices.empty()) return engine::Bounds(transform().Position(), Vec3(0.0f));
  engine::Bounds local = _mesh->GetBounds();
  if (local.extents == Vec3(0.0f)) {  // bounds never computed: take them from the vertices
    Vec3 mn = _mesh->vertices[0], mx = mn;
    for (const Vec3& p : _mesh->vertices) {
      // Taken per axis: vertices (1,5,0) and (3,2,0) give `mn` (1,2,0) and `mx` (3,5,0).
      mn = glm::min(mn, p);
      mx = glm::max(mx, p);
    }
    local = engine::Bounds::FromMinMax(mn, mx);
  }
  return local.Transformed(transform().LocalToWorldMatrix());
}

Vec3 MeshCollider::ClosestPoint(const Vec3& point) const {
  Vec3 closest;
  if (detail::PhysicsWorld::Get().ClosestPointOnShape(*this, point, closest)) return closest;
  // With no answer from the world, the nearest point of the bounding box stands in, which is
  // coarser than the mesh.
  return Bounds().ClosestPoint(point);
}

void MeshCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("convex", _convex);
}

}  // namespace engine
