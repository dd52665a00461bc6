// Physics: the engine layer against raw Bullet on the same pile of boxes, overlap queries
// and the cost of refreshing deformed ground.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/Bench.h"
#include "engine/app/RunStats.h"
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
constexpr float Step = 0.02f;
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

/// The same pile stepped through Bullet directly, set up as the engine sets up its world.
double RawBulletMsPerStep(std::vector<Vec3>& finalPositions, int steps = Steps) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.setForceUpdateAllAabbs(false);

  btBoxShape groundShape(btVector3(50, 0.5f, 50));
  btCollisionObject ground;
  ground.setCollisionShape(&groundShape);
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  ground.setFriction(0.6f);
  ground.forceActivationState(ISLAND_SLEEPING);
  world.addCollisionObject(&ground);

  btConvexHullShape hull;
  for (int i = 0; i < 8; ++i) hull.addPoint(btVector3(i & 1 ? Half : -Half, i & 2 ? Half : -Half, i & 4 ? Half : -Half), false);
  hull.optimizeConvexHull();
  hull.setMargin(0.01f);
  hull.recalcLocalAabb();
  hull.initializePolyhedralFeatures();
  btVector3 inertia;
  hull.calculateLocalInertia(1.0f, inertia);

  std::vector<std::unique_ptr<btRigidBody>> bodies;
  bodies.reserve(Boxes);
  for (int i = 0; i < Boxes; ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &hull, inertia);
    info.m_friction = 0.6f;
    auto body = std::make_unique<btRigidBody>(info);
    const Vec3 p = Start(i);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    body->setSleepingThresholds(0.15f, 0.2f);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
  }
  const auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < steps; ++s) world.stepSimulation(Step, 0);
  const double ms = Seconds(start) * 1000.0 / steps;
  finalPositions.clear();
  for (auto& b : bodies) {
    const btVector3& o = b->getWorldTransform().getOrigin();
    finalPositions.emplace_back(o.x(), o.y(), o.z());
  }
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeCollisionObject(&ground);
  return ms;
}

/// The pile as game objects: a convex mesh collider and a body each, stepped by the frame loop.
double EngineMsPerStep(std::vector<Vec3>& finalPositions) {
  using namespace engine;
  Scene& scene = SceneManager::Active();
  scene.Clear(false);
  FrameLoop::Reset();
  Physics::ResetSettings();
  GameObject& ground = scene.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});
  const auto cube = Cube();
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
  }
  Physics::SyncTransforms();  // built before the clock starts, as the raw run is
  const auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < Steps; ++s) FrameLoop::RunFrame(Step);
  const double ms = Seconds(start) * 1000.0 / Steps;
  finalPositions.clear();
  for (auto& o : scene.Objects())
    if (o->name == "Box") finalPositions.push_back(o->transform().Position());
  scene.Clear(false);
  return ms;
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
  for (int i = 0; i < 60; ++i) FrameLoop::RunFrame(Step);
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
  std::vector<Vec3> rawEnd, engineEnd;
  RawBulletMsPerStep(rawEnd, 50);  // warms caches and the allocator, so the order of the runs does not matter
  const double raw = RawBulletMsPerStep(rawEnd);
  // The engine's own share, from its step figures: everything in a step but Bullet's stepSimulation.
  auto total = [](const char* mean) { return engine::RunStats::Get(mean) * engine::RunStats::Get("physics_steps"); };
  const double stepBefore = total("physics_step_ms_mean"), bulletBefore = total("physics_bullet_ms_mean");
  const double engineMs = EngineMsPerStep(engineEnd);
  const double own = (total("physics_step_ms_mean") - stepBefore) - (total("physics_bullet_ms_mean") - bulletBefore);
  bench::Report("physics", "bullet_raw_ms_per_step", raw, "ms");
  bench::Report("physics", "engine_ms_per_step", engineMs, "ms");
  bench::Report("physics", "overhead_ratio", engineMs / raw, "x");
  bench::Report("physics", "engine_own_ms_per_step", own / Steps, "ms");
  // Both runs simulate the very same pile; a divergence would make the ratio meaningless.
  float divergence = rawEnd.size() == engineEnd.size() ? 0.0f : 1e9f;
  for (size_t i = 0; i < rawEnd.size() && i < engineEnd.size(); ++i)
    divergence = std::max(divergence, glm::length(rawEnd[i] - engineEnd[i]));
  bench::Report("physics", "engine_vs_raw_divergence_m", divergence, "m");
  bench::Report("physics", "overlap_sphere_us", OverlapSphereMicros(), "us");
  GroundRebuild();
}

}  // namespace

BENCH_GROUP("physics", PhysicsGroup);
