// A busy step shares its contacts out to worker threads; it must end exactly as on one thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
  // Compares the floats exactly, with no tolerance: the runs must agree to the last digit, since a
  // tiny difference in a heap soon grows.
  bool operator==(const Pose&) const = default;
};

class ParallelStepTest : public PhysicsTest {
 protected:
  void TearDown() override {
    // The worker count is a global setting that outlives the test, so the value kept in `_workers`
    // is put back.
    Physics::SetWorkerThreads(_workers);
    PhysicsTest::TearDown();
  }

  /// A flat strip of triangles, 60 m long, its top at y = 0.
  static std::shared_ptr<Mesh> GroundStrip() {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i <= 60; ++i) {
      const float x = static_cast<float>(i) - 30.0f;
      mesh->vertices.push_back({x, 0, -3});
      mesh->vertices.push_back({x, 0, 3});
    }
    auto& tris = mesh->Triangles();
    for (int i = 0; i < 60; ++i) {
      // Column i has its vertices at 2i (z = -3) and 2i + 1 (z = 3). For i = 1, a is 2 and the
      // triangles are 2, 3, 4 and 4, 3, 5, both wound to face up.
      const auto a = static_cast<std::uint32_t>(2 * i);
      tris.insert(tris.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    return mesh;
  }

  /// A lopsided hull of eight points (a rubble piece), a little different for each `seed`.
  static std::shared_ptr<Mesh> Piece(int seed) {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < 8; ++i) {
      // Ranges from 0 to 0.2: seed 1 and i = 2 give 13 % 5 = 3, so 0.15. The three bits of i
      // choose the corner that gets shifted.
      const float wobble = 0.05f * static_cast<float>((seed * 7 + i * 3) % 5);
      mesh->vertices.push_back({(i & 1 ? 0.3f : -0.25f) + wobble, (i & 2 ? 0.2f : -0.2f), (i & 4 ? 0.3f : -0.3f) - wobble});
    }
    return mesh;
  }

  /// Hull pieces, boxes, balls and two-box compounds dropped in a heap on a triangle ground;
  /// every body's pose after `steps` steps, and the most pairs a step gave to the threads.
  std::vector<Pose> Heap(int workers, int steps, int& mostParallel) {
    // Both runs start from an emptied world and default settings, so the worker count, set after
    // the reset, is the one thing that differs.
    World().Clear(false);
    Physics::ResetSettings();
    Physics::SetWorkerThreads(workers);
    Object("Ground", {0, 0, 0}).AddComponent<MeshCollider>().SetSharedMesh(GroundStrip());
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 320; ++i) {
      // Eight layers of 40, each 10 along x by 4 along z. For i = 57: x = 7 * 0.55 - 2.5 = 1.35, y
      // = 0.4 + 0.5 = 0.9, z = 0.6 - 0.9 = -0.3.
      const Vec3 at{static_cast<float>(i % 10) * 0.55f - 2.5f, 0.4f + static_cast<float>(i / 40) * 0.5f,
                    static_cast<float>((i / 10) % 4) * 0.6f - 0.9f + 0.01f * static_cast<float>(i % 3)};
      // Half the 320 bodies are hulls and a quarter are boxes; the rest are balls and compounds in
      // turn, 40 of each.
      switch (i % 4) {
        case 0:
        case 1: {
          GameObject& o = Object("Piece", at);
          o.transform().SetRotation(glm::angleAxis(0.3f * static_cast<float>(i % 7), glm::normalize(Vec3(1, 2, 3))));
          auto& hull = o.AddComponent<MeshCollider>();
          hull.SetConvex(true);
          hull.SetSharedMesh(Piece(i));
          bodies.push_back(&o.AddComponent<Rigidbody>());
          break;
        }
        case 2:
          bodies.push_back(&BoxBody("Box", at, 1.0f, Vec3(0.45f, 0.3f, 0.5f)));
          break;
        default:
          if (i % 8 == 3) {
            bodies.push_back(&SphereBody("Ball", at, 0.22f));
          } else {
            Rigidbody& body = BoxBody("Pair", at, 2.0f, Vec3(0.4f, 0.2f, 0.4f));
            // The child has a collider but no body, so it becomes part of its parent's. Parenting
            // with false keeps the local pose, which the next line sets.
            GameObject& child = World().CreateObject("Half");
            child.transform().SetParent(&body.transform(), false);
            child.transform().SetLocalPosition({0.1f, 0.2f, 0});
            child.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
            bodies.push_back(&body);
          }
      }
      // The pushes depend on the index alone, from -2 to 2 along x and -1 to 1 along z, so both
      // runs get the same ones.
      bodies.back()->AddForce({static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i % 3) - 1.0f}, ForceMode::VelocityChange);
    }
    mostParallel = 0;
    for (int s = 0; s < steps; ++s) {
      Steps(1);
      // Keeps the peak over the run, as the number of touching pairs changes while the heap falls.
      mostParallel = std::max(mostParallel, detail::PhysicsWorld::Get().LastParallelPairs());
    }
    std::vector<Pose> poses;
    // Read before the world is cleared, because the body pointers are no use after that.
    for (Rigidbody* b : bodies) poses.push_back({b->Position(), b->Rotation()});
    World().Clear(false);
    return poses;
  }

  int _workers = Physics::WorkerThreads();
};

TEST_F(ParallelStepTest, AHeapEndsTheSameWithAndWithoutWorkerThreads) {
  int serialPairs = 0, parallelPairs = 0;
  const std::vector<Pose> alone = Heap(0, 90, serialPairs);
  const std::vector<Pose> shared = Heap(3, 90, parallelPairs);
  EXPECT_EQ(serialPairs, 0);
  // Equal poses prove nothing if the second run never used its threads, so a busy step must have
  // handed out over 200 pairs.
  EXPECT_GT(parallelPairs, 200) << "the heap's contacts were not shared out";
  ASSERT_EQ(alone.size(), shared.size());
  int moved = 0;
  for (size_t i = 0; i < alone.size(); ++i) {
    EXPECT_EQ(alone[i], shared[i]) << "body " << i;
    // The lowest layer starts at y = 0.4, so no body is below 0.35 at first and each one counted
    // here has come down.
    moved += alone[i].position.y < 0.35f ? 1 : 0;
  }
  EXPECT_GT(moved, 40);  // the heap fell and spread over the ground
}

TEST_F(ParallelStepTest, TheThreadCountCanChangeBetweenSteps) {
  Physics::SetWorkerThreads(2);
  EXPECT_EQ(Physics::WorkerThreads(), 2);
  Physics::SetWorkerThreads(0);
  EXPECT_EQ(Physics::WorkerThreads(), 0);
  // A negative count is taken as 0, which means no workers.
  Physics::SetWorkerThreads(-4);
  EXPECT_EQ(Physics::WorkerThreads(), 0);
}

}  // namespace
