#pragma once
// Makes Bullet shapes from colliders. Internal to the backend.
#include "engine/base/Math.h"
#include "engine/physics/bullet/PhysicsState.h"

namespace engine::detail {

/// Shapes for colliders: sized by the transform's scale, placed at the collider's centre
/// (meshes: hulls centred on their centroid), with the volume that weights their mass.
class ShapeBuilder {
 public:
  /// (Re)builds `s.shape` for the collider's current size, scale and mesh. `forBody`:
  /// a non-convex mesh becomes its hull, since bodies cannot carry triangle meshes.
  /// Leaves `s.shape` null when there is nothing to collide with (an empty mesh).
  static void Build(ColliderState& s, bool forBody);
  /// True when the collider's shape no longer fits its size, scale or mesh, or a mesh
  /// collider's kind (hull or triangles) no longer fits its place (`forBody`).
  static bool NeedsBuild(const ColliderState& s, bool forBody);
  /// Frees what `s` owns; the shape must be out of every Bullet object first.
  static void Release(ColliderState& s);
  /// Frees a triangle mesh (its type is complete only in ShapeBuilder.cpp).
  static void FreeTriangleMesh(TriangleMesh* mesh);
  /// True when `s` is a static triangle mesh.
  static bool IsTriangleMesh(const ColliderState& s);
  /// After the mesh of a static triangle mesh changed: refits the tree when only vertex
  /// positions moved (returns true, with the box around the vertices that moved) or
  /// rebuilds the shape (returns false; the caller gives Bullet the new shape).
  static bool Refit(ColliderState& s, Vec3& changedMin, Vec3& changedMax);
  /// Closest point on a triangle mesh to `point`, in world space, given its pose.
  static Vec3 ClosestOnTriangles(const ColliderState& s, const Vec3& position, const Quat& rotation,
                                 const Vec3& point);
};

}  // namespace engine::detail
