// Physics: the engine layer against raw Bullet on the same pile of boxes, overlap queries
// and the cost of refreshing deformed ground. The comparison runs the engine on one thread, as
// raw Bullet runs; the pile is then stepped again with the worker threads.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/Bench.h"
#include "engine/base/RunStats.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;

constexpr int Boxes = 3000;
constexpr int Steps = 250;
constexpr float StepSeconds = 0.02f;
constexpr float Half = 0.25f;  // boxes of 0.5 m

/// Where box i starts: a 30 x 10 x 10 block above the ground, nudged so the pile tumbles.
Vec3 Start(int i) {
  std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u;
  auto jitter = [&] {
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return static_cast<float>(h & 1023u) / 1023.0f * 0.08f - 0.04f;
  };
  const int x = i % 50, z = (i / 50) % 12, y = i / 600;
  return Vec3(static_cast<float>(x) * 0.6f - 15.0f + jitter(), 0.5f + static_cast<float>(y) * 0.62f + jitter(),
              static_cast<float>(z) * 0.6f - 3.6f + jitter());
}

std::shared_ptr<engine::Mesh> Cube() {
  auto mesh = std::make_shared<engine::Mesh>();
  for (int i = 0; i < 8; ++i)
    mesh->vertices.push_back({i & 1 ? Half : -Half, i & 2 ? Half : -Half, i & 4 ? Half : -Half});
  const std::uint32_t faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  mesh->Triangles().assign(std::begin(faces), std::end(faces));
  mesh->RecalculateBounds();
  return mesh;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

/// The same pile in Bullet directly, set up as the engine sets up its world.
class RawPile {
 public:
  RawPile() : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_solver, &_config) {
    _world.setGravity(btVector3(0, -9.81f, 0));
    _world.setForceUpdateAllAabbs(false);
    _ground.setCollisionShape(&_groundShape);
    _ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    _ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    _ground.setFriction(0.6f);
    _ground.forceActivationState(ISLAND_SLEEPING);
    _world.addCollisionObject(&_ground);
    for (int i = 0; i < 8; ++i)
      _hull.addPoint(btVector3(i & 1 ? Half : -Half, i & 2 ? Half : -Half, i & 4 ? Half : -Half), false);
    _hull.optimizeConvexHull();
    _hull.setMargin(0.01f);
    _hull.recalcLocalAabb();
    _hull.initializePolyhedralFeatures();
    btVector3 inertia;
    _hull.calculateLocalInertia(1.0f, inertia);
    _bodies.reserve(Boxes);
    for (int i = 0; i < Boxes; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &_hull, inertia);
      info.m_friction = 0.6f;
      auto body = std::make_unique<btRigidBody>(info);
      const Vec3 p = Start(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setSleepingThresholds(0.15f, 0.2f);
      _world.addRigidBody(body.get());
      _bodies.push_back(std::move(body));
    }
  }
  ~RawPile() {
    for (auto& b : _bodies) _world.removeRigidBody(b.get());
    _world.removeCollisionObject(&_ground);
  }
  void Step() { _world.stepSimulation(StepSeconds, 0); }
  Vec3 Position(int i) const {
    const btVector3& o = _bodies[static_cast<size_t>(i)]->getWorldTransform().getOrigin();
    return Vec3(o.x(), o.y(), o.z());
  }

 private:
  btDefaultCollisionConfiguration _config;
  btCollisionDispatcher _dispatcher;
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world;
  btBoxShape _groundShape{btVector3(50, 0.5f, 50)};
  btCollisionObject _ground;
  btConvexHullShape _hull;
  std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

/// The pile as game objects, a convex mesh collider and a body each, in the live scene.
std::vector<engine::Transform*> EnginePile() {
  using namespace engine;
  Scene& scene = SceneManager::Active();
  scene.Clear(false);
  FrameLoop::Reset();
  Physics::ResetSettings();
  GameObject& ground = scene.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});
  const auto cube = Cube();
  std::vector<Transform*> boxes;
  for (int i = 0; i < Boxes; ++i) {
    GameObject& o = scene.CreateObject("Box");
    o.transform().SetPosition(Start(i));
    auto& collider = o.AddComponent<MeshCollider>();
    collider.SetConvex(true);
    collider.SetSharedMesh(cube);
    auto& body = o.AddComponent<Rigidbody>();
    // Bullet's own damping is off in both runs; so is ours here, for the same simulation.
    body.SetAngularDrag(0.0f);
    body.SetMaxAngularVelocity(1e9f);
    boxes.push_back(&o.transform());
  }
  Physics::SyncTransforms();  // built before the clock starts, as the raw pile is
  return boxes;
}

void Pile() {
  using namespace engine;
  // The raw world steps on one thread; so does the engine for the comparison.
  const int workers = Physics::WorkerThreads();
  Physics::SetWorkerThreads(0);
  RawPile raw;
  std::vector<Transform*> boxes = EnginePile();
  // The two step in turns, so a busy machine slows both alike.
  double rawSeconds = 0.0, engineSeconds = 0.0;
  auto total = [](const char* mean) { return RunStats::Get(mean) * RunStats::Get("physics_steps"); };
  const double stepBefore = total("physics_step_ms_mean"), bulletBefore = total("physics_bullet_ms_mean");
  for (int s = 0; s < Steps; ++s) {
    auto start = std::chrono::steady_clock::now();
    raw.Step();
    rawSeconds += Seconds(start);
    start = std::chrono::steady_clock::now();
    FrameLoop::RunFrame(StepSeconds);
    engineSeconds += Seconds(start);
  }
  // The engine's own share, from its step figures: everything in a step but Bullet's stepSimulation.
  const double own = (total("physics_step_ms_mean") - stepBefore) - (total("physics_bullet_ms_mean") - bulletBefore);
  bench::Report("physics", "bullet_raw_ms_per_step", rawSeconds * 1000.0 / Steps, "ms");
  bench::Report("physics", "engine_ms_per_step", engineSeconds * 1000.0 / Steps, "ms");
  bench::Report("physics", "overhead_ratio", engineSeconds / rawSeconds, "x");
  bench::Report("physics", "engine_own_ms_per_step", own / Steps, "ms");
  // Both simulate the very same pile; a divergence would make the ratio meaningless.
  auto divergence = [&] {
    float d = 0.0f;
    for (int i = 0; i < Boxes; ++i) d = std::max(d, glm::length(raw.Position(i) - boxes[static_cast<size_t>(i)]->Position()));
    return d;
  };
  const float alone = divergence();
  bench::Report("physics", "engine_vs_raw_divergence_m", alone, "m");
  if (alone > 1e-4f) bench::Fail("physics: the engine's pile and the raw pile diverged, so overhead_ratio compares two simulations");

  // The same pile again with the engine's worker threads (three when the run is on one core):
  // as fast as the game steps it on a machine with cores to spare, and still the very same simulation.
  Physics::SetWorkerThreads(workers > 0 ? workers : 3);
  boxes = EnginePile();
  double threadSeconds = 0.0;
  for (int s = 0; s < Steps; ++s) {
    const auto start = std::chrono::steady_clock::now();
    FrameLoop::RunFrame(StepSeconds);
    threadSeconds += Seconds(start);
  }
  bench::Report("physics", "engine_threads_ms_per_step", threadSeconds * 1000.0 / Steps, "ms");
  const float shared = divergence();
  bench::Report("physics", "engine_threads_vs_raw_divergence_m", shared, "m");
  if (shared > 1e-4f) bench::Fail("physics: the pile stepped with worker threads diverged from the one-thread pile");
  Physics::SetWorkerThreads(workers);
  SceneManager::Active().Clear(false);
}

double OverlapSphereMicros() {
  using namespace engine;
  Scene& scene = SceneManager::Active();
  scene.Clear(false);
  const auto cube = Cube();
  // A side-view wall of 2,000 pieces, 100 m wide and 20 m tall.
  for (int i = 0; i < 2000; ++i) {
    GameObject& o = scene.CreateObject("Piece");
    o.transform().SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), (i % 7) * 0.1f});
    auto& collider = o.AddComponent<MeshCollider>();
    collider.SetConvex(true);
    collider.SetSharedMesh(cube);
    o.AddComponent<Rigidbody>().SetUseGravity(false);
  }
  Physics::SyncTransforms();
  std::vector<Collider*> results(1000);
  int k = 0;
  int found = 0;
  const double us = bench::MedianMicros(1000, [&] {
    const Vec3 c(static_cast<float>((k * 37) % 100), static_cast<float>((k * 11) % 20), 0.0f);
    ++k;
    found += Physics::OverlapSphereNonAlloc(c, 5.0f, results);
  });
  bench::Report("physics", "overlap_sphere_mean_hits", found / static_cast<double>(k), "colliders");
  scene.Clear(false);
  return us;
}

/// A 200-segment ground: top and front faces, 800 triangles.
std::shared_ptr<engine::Mesh> GroundMesh(int segments) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (int i = 0; i <= segments; ++i) {
    const float x = static_cast<float>(i) - segments * 0.5f;
    mesh->vertices.push_back({x, 0, 4});
    mesh->vertices.push_back({x, 0, -4});
    mesh->vertices.push_back({x, -10, -4});
  }
  auto& tris = mesh->Triangles();
  for (int i = 0; i < segments; ++i) {
    const auto a = static_cast<std::uint32_t>(3 * i), b = a + 3;
    tris.insert(tris.end(), {a, b, a + 1, a + 1, b, b + 1, a + 1, b + 1, a + 2, a + 2, b + 1, b + 2});
  }
  return mesh;
}

void GroundRebuild() {
  using namespace engine;
  Scene& scene = SceneManager::Active();
  scene.Clear(false);
  FrameLoop::Reset();
  auto mesh = GroundMesh(200);
  auto& ground = scene.CreateObject("Ground").AddComponent<MeshCollider>();
  ground.SetSharedMesh(mesh);
  for (int i = 0; i < 100; ++i) {  // debris resting on it, asleep
    GameObject& o = scene.CreateObject("Debris");
    o.transform().SetPosition({static_cast<float>(i * 2 - 100) + 0.5f, Half, 0});
    o.AddComponent<BoxCollider>().SetSize(Vec3(2 * Half));
    o.AddComponent<Rigidbody>();
  }
  for (int i = 0; i < 60; ++i) FrameLoop::RunFrame(StepSeconds);
  int crater = 0;
  // A crater: five columns of the top face drop a little further each time.
  const double refit = bench::MedianMicros(200, [&] {
    const int column = 20 + (crater++ * 17) % 160;
    for (int c = column; c < column + 5; ++c) {
      mesh->vertices[static_cast<size_t>(3 * c)].y -= 0.01f;
      mesh->vertices[static_cast<size_t>(3 * c + 1)].y -= 0.01f;
    }
    mesh->MarkChanged();
    Physics::SyncTransforms();
  });
  bench::Report("physics", "ground_rebuild_us", refit, "us");
  // A new mesh (different triangles) builds the tree from scratch.
  auto other = GroundMesh(201);
  bool flip = false;
  const double full = bench::MedianMicros(50, [&] {
    ground.SetSharedMesh((flip = !flip) ? other : mesh);
    Physics::SyncTransforms();
  });
  bench::Report("physics", "ground_rebuild_full_us", full, "us");
  scene.Clear(false);
}

void PhysicsGroup() {
  engine::Physics::ResetSettings();  // makes the engine's world first: it sets Bullet's global sleep time
  Pile();
  bench::Report("physics", "overlap_sphere_us", OverlapSphereMicros(), "us");
  GroundRebuild();
}

}  // namespace

BENCH_GROUP("physics", PhysicsGroup);
