#pragma once
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ray.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// The physics world's settings and queries. There is one world for the whole run; it
/// follows the live scene. Queries first push transforms that code has moved (see
/// AutoSyncTransforms), so they see objects placed a moment ago. Queries that fill a
/// caller's buffer return how many entries they wrote, never more than its size.
/// Layer masks hold one bit per layer (1 << layer).
class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  /// The default mask of rays and casts: every layer but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  /// Rays and casts asked to go on for ever stop here (metres).
  static constexpr float MaxQueryDistance = 10000.0f;

  // Settings.
  static Vec3 Gravity();
  static void SetGravity(const Vec3& gravity);
  /// Whether queries report trigger colliders when they ask for QueryTriggerInteraction::UseGlobal.
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  /// When on (the default), every query pushes moved transforms first. Steps always do.
  static bool AutoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);
  /// Pushes moved transforms and waiting components to the world now.
  static void SyncTransforms();

  // Collision filtering.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  /// Stops (or restarts) contacts between two colliders. Kept while both colliders live.
  /// A compound body is filtered as a whole: ignoring one of its colliders against
  /// another collider ignores the two objects that carry them.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);

  // Layer names.
  static const std::string& LayerToName(int layer);
  /// -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static void SetLayerName(int layer, std::string name);
  /// The mask of the named layers (unknown names are skipped).
  static int GetMask(std::initializer_list<std::string_view> layerNames);

  // Overlaps: colliders touching or inside the shape.
  static int OverlapSphereNonAlloc(const Vec3& center, float radius, Collider** results, int maxResults,
                                   int layerMask = AllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Collider*>& results,
                                   int layerMask = AllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vec3& center, float radius, int layerMask = AllLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, Collider** results, int maxResults,
                                const Quat& orientation = QuatIdentity, int layerMask = AllLayers,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                                const Quat& orientation = QuatIdentity, int layerMask = AllLayers,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// A capsule from the centre of one cap to the centre of the other.
  static int OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius, Collider** results,
                                    int maxResults, int layerMask = AllLayers,
                                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius,
                                    std::vector<Collider*>& results, int layerMask = AllLayers,
                                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                               int layerMask = AllLayers,
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Rays. A ray that starts inside a collider does not hit that collider.
  /// The closest hit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// The closest hit between two points.
  static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// Every collider the ray crosses, one hit each, nearest first.
  static int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, RaycastHit* results, int maxResults,
                             float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                             float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Sphere casts: a sphere swept from `origin` along `direction`. Colliders that already
  // overlap the sphere at the start are hit at distance 0 with point (0,0,0) and the
  // normal facing against the sweep.
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// Every collider the sphere touches, one hit each, nearest first.
  static int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* results,
                                int maxResults, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                std::vector<RaycastHit>& results, float maxDistance = Infinity,
                                int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Figures.
  /// Bodies in the world (awake or asleep).
  static int BodyCount();
  static int AwakeBodyCount();
  /// Mean wall time of a physics step so far, in milliseconds.
  static double MeanStepMilliseconds();

  /// Threads that help the stepping thread with the contacts of a busy step (a pile of
  /// flying rubble); 0 does everything on the stepping thread. Steps end the same either way.
  /// Defaults to one less than the machine's cores, at most 3.
  static void SetWorkerThreads(int count);
  static int WorkerThreads();

  /// Back to the defaults: gravity, collision matrix, ignored pairs, layer names,
  /// trigger and sync switches. For tests and new runs.
  static void ResetSettings();
};

}  // namespace engine
