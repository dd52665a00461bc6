/*
 * Wraps the engine's overlap and ray queries so that results land in shared static buffers and the
 * count is returned. Callers run a query, then read that many entries before anything else queries
 * into the same buffer. The single variants have one-element buffers of their own, so they leave
 * the results of a larger query untouched.
 */
#include "game/city/PhysicsUtility.h"

int PhysicsUtility::OverlapSphere(const engine::Vec3& center, float radius, int layerMask) {
  // The buffer's length is the query's limit, so a return of 1000 may mean that more colliders
  // overlapped.
  return engine::Physics::OverlapSphereNonAlloc(center, radius, colliders.data(), CollidersSize, layerMask);
}

int PhysicsUtility::OverlapBox(const engine::Vec3& center, const engine::Vec3& halfExtents, int layerMask,
                               const engine::Quat& orientation) {
  return engine::Physics::OverlapBoxNonAlloc(center, halfExtents, colliders.data(), CollidersSize, orientation,
                                             layerMask);
}

int PhysicsUtility::OverlapBoxSingle(const engine::Vec3& center, const engine::Vec3& halfExtents, int layerMask) {
  // A capacity of 1 makes this a yes-or-no test; do not rely on which of several overlapping
  // colliders is stored.
  return engine::Physics::OverlapBoxNonAlloc(center, halfExtents, singleCollider.data(), 1, engine::QuatIdentity,
                                             layerMask);
}

int PhysicsUtility::RaycastAll(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                               int layerMask) {
  return engine::Physics::RaycastNonAlloc(origin, direction, raycastHits.data(), RaycastHitsSize, maxDistance,
                                          layerMask);
}

int PhysicsUtility::RaycastSingle(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                                  int layerMask) {
  return engine::Physics::Raycast(origin, direction, singleRaycastHit[0], maxDistance, layerMask) ? 1 : 0;
}
