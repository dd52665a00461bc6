#pragma once
#include <array>

#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

/// The result buffers every overlap and ray query of the game writes into, so that a
/// query allocates nothing. A query fills the front of a buffer and returns how many
/// entries it wrote; entries past that count are left over from earlier queries.
/// Results stay valid until the next query into the same buffer.
class PhysicsUtility {
 public:
  static constexpr int CollidersSize = 1000;
  static constexpr int RaycastHitsSize = 1000;

  static inline std::array<engine::Collider*, CollidersSize> colliders{};
  static inline std::array<engine::RaycastHit, RaycastHitsSize> raycastHits{};
  static inline std::array<engine::Collider*, 1> singleCollider{};
  static inline std::array<engine::RaycastHit, 1> singleRaycastHit{};

  /// Sphere overlap into `colliders`.
  static int OverlapSphere(const engine::Vec3& center, float radius, int layerMask = engine::Physics::AllLayers);
  /// Box overlap into `colliders` (axis-aligned unless turned).
  static int OverlapBox(const engine::Vec3& center, const engine::Vec3& halfExtents,
                        int layerMask = engine::Physics::AllLayers,
                        const engine::Quat& orientation = engine::QuatIdentity);
  /// Box overlap into `singleCollider`: 1 when anything overlaps.
  static int OverlapBoxSingle(const engine::Vec3& center, const engine::Vec3& halfExtents,
                              int layerMask = engine::Physics::AllLayers);
  /// Every hit along a ray into `raycastHits`, nearest first.
  static int RaycastAll(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                        int layerMask = engine::Physics::DefaultRaycastLayers);
  /// The closest hit into `singleRaycastHit`: 1 when the ray hit.
  static int RaycastSingle(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                           int layerMask = engine::Physics::DefaultRaycastLayers);
};
