// Screen, viewport and world conversions of orthographic and perspective cameras.
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "tests/engine/EngineTestFixture.h"

namespace {

using engine::Camera;
using engine::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class CameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Device::SetScreenSize(800, 600);
  }
  Camera& MakeCamera(bool ortho, const Vec3& position, const Vec3& euler = Vec3{0.0f}) {
    auto& o = World().CreateObject("Camera");
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    auto& c = o.AddComponent<Camera>();
    c.orthographic = ortho;
    c.orthographicSize = 5.0f;
    c.fieldOfView = 90.0f;
    c.nearClipPlane = 0.5f;
    return c;
  }
};

struct PointCase {
  bool ortho;
  Vec3 euler;  // camera rotation
  Vec3 screen;
  Vec3 world;
};

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWays) {
  // Camera at (0, 0, -10); 800x600 pixels (aspect 4:3).
  const float w = 5.0f * 4.0f / 3.0f;
  const PointCase cases[] = {
      // Orthographic, half-height 5: depth 0 lies on the camera's plane.
      {true, {0, 0, 0}, {400, 300, 0}, {0, 0, -10}},
      {true, {0, 0, 0}, {0, 0, 0}, {-w, -5, -10}},
      {true, {0, 0, 0}, {800, 600, 4}, {w, 5, -6}},
      {true, {0, 0, 0}, {600, 450, 10}, {w / 2, 2.5f, 0}},
      // Turned to look along +x: screen right is world -z.
      {true, {0, 90, 0}, {800, 300, 3}, {3, 0, -10 - w}},
      // Perspective, 90 degrees vertical: half-height equals the depth.
      {false, {0, 0, 0}, {400, 600, 10}, {0, 10, 0}},
      {false, {0, 0, 0}, {0, 300, 2}, {-2 * 4.0f / 3.0f, 0, -8}},
      {false, {0, 0, 0}, {400, 300, 7}, {0, 0, -3}},
      // Pitched down 90 degrees: looking along -y, screen up is world +z.
      {false, {90, 0, 0}, {400, 600, 5}, {0, -5, -5}},
  };
  for (const PointCase& c : cases) {
    World().Clear(false);
    Camera& cam = MakeCamera(c.ortho, {0, 0, -10}, c.euler);
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, "screen to world");
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, "world to screen");
    const Vec3 viewport{c.screen.x / 800.0f, c.screen.y / 600.0f, c.screen.z};
    ExpectNear(cam.ViewportToWorldPoint(viewport), c.world, "viewport to world");
  }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
  Camera& ortho = MakeCamera(true, {1, 2, -10});
  const engine::Ray r = ortho.ScreenPointToRay({800, 600});
  ExpectNear(r.origin, {1 + 5.0f * 4 / 3, 7, -9.5f}, "orthographic origin");
  ExpectNear(r.direction, {0, 0, 1}, "orthographic direction");

  World().Clear(false);
  Camera& persp = MakeCamera(false, {0, 0, -10});
  const engine::Ray p = persp.ScreenPointToRay({800, 300});
  ExpectNear(p.origin, {0.5f * 4 / 3, 0, -9.5f}, "perspective origin");
  ExpectNear(p.direction, engine::Normalized(Vec3{4.0f / 3.0f, 0, 1}), "perspective direction");
  // Any point along the ray lands on the same pixel.
  const Vec3 s = persp.WorldToScreenPoint(p.GetPoint(25.0f));
  EXPECT_NEAR(s.x, 800.0f, 1e-2f);
  EXPECT_NEAR(s.y, 300.0f, 1e-2f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera& other = MakeCamera(true, {0, 0, -10});
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& tagged = MakeCamera(false, {0, 0, -10});
  tagged.gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::Main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  other.gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::Main(), &other);
}

TEST_F(CameraTest, ViewVolumeTestFollowsTheFrustum) {
  Camera& cam = MakeCamera(false, {0, 0, -10});
  cam.farClipPlane = 100.0f;
  using engine::Bounds;
  EXPECT_TRUE(cam.SeesBounds(Bounds({0, 0, 0}, {1, 1, 1})));
  EXPECT_FALSE(cam.SeesBounds(Bounds({0, 0, -20}, {1, 1, 1})));  // behind
  EXPECT_FALSE(cam.SeesBounds(Bounds({0, 0, 200}, {1, 1, 1})));  // past the far plane
  EXPECT_FALSE(cam.SeesBounds(Bounds({30, 0, 0}, {1, 1, 1})));   // off to the side (half-width 13.3 at depth 10)
  EXPECT_TRUE(cam.SeesBounds(Bounds({13.5f, 0, 0}, {1, 1, 1})));  // straddling the edge
}

}  // namespace
