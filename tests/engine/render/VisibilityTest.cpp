// Visibility against enabled cameras and its notifications, without any GL.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Mesh.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "tests/engine/EngineTestFixture.h"

namespace {

using engine::Vec3;

class VisibilityLog final : public engine::Behaviour {
 public:
  // Points at the fixture's list and is not owned. It must be set before the first frame, since
  // the callbacks use it unchecked; MakeCube does so as it adds the component.
  std::vector<std::string>* log = nullptr;
  void OnBecameVisible() override { log->push_back("visible"); }
  void OnBecameInvisible() override { log->push_back("invisible"); }
};

std::shared_ptr<engine::Mesh> UnitCube() {
  auto m = std::make_shared<engine::Mesh>();
  // The bits of i choose the corner: bit 0 is x, bit 1 is y, bit 2 is z. For example 5 gives (0.5,
  // -0.5, 0.5).
  for (int i = 0; i < 8; ++i) m->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  // One face is enough, since these tests look at bounds and visibility and draw nothing. The
  // other corners are there to give the box its depth.
  m->Triangles() = {0, 1, 2, 1, 3, 2};
  return m;
}

class VisibilityTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Device::SetScreenSize(800, 600);
    auto& cam = World().CreateObject("Camera");
    cam.transform().SetPosition({0, 0, -10});
    camera = &cam.AddComponent<engine::Camera>();
    // A half-height of 5 at 800x600 gives a half-width of about 6.7. A cube at the origin is
    // therefore in view, and one at x 30 or 50 is well outside.
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
  }
  engine::MeshRenderer& MakeCube(const Vec3& at) {
    auto& o = World().CreateObject("Cube");
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = UnitCube();
    o.AddComponent<VisibilityLog>().log = &log;
    return r;
  }
  engine::Camera* camera = nullptr;
  std::vector<std::string> log;
};

TEST_F(VisibilityTest, NotifiesOnEnteringAndLeavingTheView) {
  auto& cube = MakeCube({0, 0, 0});
  // Visibility is worked out during a frame, so even a cube in plain view reads as not visible
  // until one has run.
  EXPECT_FALSE(cube.IsVisible());
  Frames(1);
  EXPECT_TRUE(cube.IsVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"visible"}));
  Frames(3);  // no repeats while nothing changes
  EXPECT_EQ(log.size(), 1u);
  cube.transform().SetPosition({50, 0, 0});
  Frames(1);
  EXPECT_FALSE(cube.IsVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(VisibilityTest, OnlyEnabledCamerasAndTheirLayersCount) {
  auto& cube = MakeCube({0, 0, 0});
  camera->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(cube.IsVisible());
  camera->SetEnabled(true);
  // Clears bit 5 of the mask and moves the cube to that layer, so the camera is enabled and facing
  // the cube but still must not count it.
  camera->cullingMask = ~(1 << 5);
  cube.gameObject().SetLayer(5);
  Frames(1);
  EXPECT_FALSE(cube.IsVisible());
  cube.gameObject().SetLayer(0);
  Frames(1);
  EXPECT_TRUE(cube.IsVisible());
  // The two hidden phases left no entries: an object that was not visible before gets no
  // notification for staying unseen.
  EXPECT_EQ(log, (std::vector<std::string>{"visible"}));
}

TEST_F(VisibilityTest, ASecondCameraKeepsAnObjectInSight) {
  auto& cube = MakeCube({30, 0, 0});
  Frames(1);
  EXPECT_FALSE(cube.IsVisible());
  auto& second = World().CreateObject("Side camera");
  // Stands straight in front of the cube while the first camera still misses it, so being seen by
  // one enabled camera is enough.
  second.transform().SetPosition({30, 0, -10});
  second.AddComponent<engine::Camera>();
  Frames(1);
  EXPECT_TRUE(cube.IsVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"visible"}));
}

TEST_F(VisibilityTest, SwitchingOffResetsWithoutNotifying) {
  auto& cube = MakeCube({0, 0, 0});
  Frames(1);
  cube.gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"visible"}));
  // Deactivation clears the state silently, so the next activation counts as a fresh entry. A
  // listener can get two visible calls with no invisible call between them and must not rely on
  // pairs.
  EXPECT_FALSE(cube.IsVisible());
  cube.gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"visible", "visible"}));
}

TEST_F(VisibilityTest, BoundsAreTheWorldBoxOfTheMovedMesh) {
  auto& cube = MakeCube({3, 1, 2});
  cube.transform().SetLocalScale({2, 4, 1});
  cube.transform().SetEulerAngles({0, 0, 90});
  // No frame runs before this read, so the box must come from the current transform. Half sizes
  // (0.5, 0.5, 0.5) scale to (1, 2, 0.5), and the quarter turn about z swaps the first two.
  const engine::Bounds b = cube.Bounds();
  EXPECT_NEAR(b.center.x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.center.y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.x, 2.0f, 1e-4f);  // the scaled y axis now lies along x
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 0.5f, 1e-4f);
}

}  // namespace
