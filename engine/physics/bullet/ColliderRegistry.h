#pragma once
// Colliders in the Bullet world. Internal to the backend.
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/bullet/PhysicsState.h"
#include "engine/physics/bullet/RecordPool.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

class PhysicsWorld;

/// The records of the collider components. A solid collider under a body becomes part of
/// that body's shape; the others stand alone in the world as statics or triggers (a
/// trigger under a body moves with it).
class ColliderRegistry {
 public:
  explicit ColliderRegistry(PhysicsWorld& world) : _world(world) {}

  void Enabled(Collider& c);
  void Disabled(Collider& c);
  /// The component is destroyed; `alive` as for bodies.
  void Forget(Collider& c, bool alive);
  void ShapeChanged(Collider& c);
  /// The trigger switch changed: the collider finds its place again.
  void KindChanged(Collider& c);
  void MaterialChanged(Collider& c);
  Rigidbody* OwnerOf(const Collider& c);
  /// Closest point on a collider's built convex shape; false when there is none.
  bool ClosestPointOnShape(const Collider& c, const Vec3& point, Vec3& closest);

  /// Finds the collider's place: its body's shape, or the world on its own.
  void Place(ColliderState& s);
  /// Takes the collider out of its body or out of the world.
  void Detach(ColliderState& s);
  void RemoveStandalone(ColliderState& s);
  /// A static whose shape changed is made again; what it touched wakes.
  void RebuildStatic(ColliderState& s);
  /// A primitive static or trigger resized: its shape swapped on the same Bullet object.
  /// False when it cannot be (not in the world, a mesh).
  bool ReshapeInPlace(ColliderState& s);
  /// The collider's excluded layers changed: its object (or its body) is paired anew.
  void FilterChanged(Collider& c);
  /// A body's trigger follows its body.
  void UpdateTrigger(ColliderState& s);
  /// Static triangle meshes whose mesh changed: refitted (or rebuilt), and what lies near
  /// the moved vertices wakes.
  void RefitTriangleMeshes();
  /// Pose of the collider's shape in the world.
  static void ShapePose(const ColliderState& s, Vec3& position, Quat& rotation);

 private:
  void AddStandalone(ColliderState& s, ObjectInfo::Kind kind);
  bool ComputeListening(const ColliderState& s) const;

  PhysicsWorld& _world;
  RecordPool<ColliderState> _records;
  std::vector<ColliderState*> _triangleMeshes;  // static triangle meshes in the world
};

}  // namespace engine::detail
