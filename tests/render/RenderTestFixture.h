/*
 * Gives rendering tests a small offscreen picture with known geometry and reads its pixels back.
 * SetUp opens the context, puts the shared graphics settings back to their defaults and places a
 * camera on a black background. A test then adds meshes and lights, draws a frame and checks
 * colours. Draw renders and reads, while Pixel only reads what was drawn last, so a change to the
 * scene needs a frame before Pixel can show it.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Mesh.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "tests/engine/EngineTestFixture.h"

/// An offscreen GL context (opened once for the binary) and a clean world with an
/// orthographic camera at z = -10 that shows x and y in [-4, 4] x [-3, 3].
class RenderTest : public EngineTest {
 protected:
  static constexpr int Width = 160;
  static constexpr int Height = 120;

  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    // A failure here ends SetUp, and the test body is then not run.
    ASSERT_TRUE(engine::RenderDevice::OpenOffscreen(Width, Height, error)) << error;
    engine::RenderDevice::SetOffscreenSize(Width, Height);
    engine::Device::SetScreenSize(Width, Height);
    engine::GraphicsSettings::Reset();
    engine::RenderSettings::Reset();
    engine::Shader::ClearGlobals();
    auto& cam = World().CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 0, -10});
    camera = &cam.AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Three units above the centre make 6 units over 120 pixels, so 20 pixels per unit; the tests'
    // pixel positions depend on this.
    camera->orthographicSize = 3.0f;
    camera->backgroundColor = engine::Color(0, 0, 0);
  }
  void TearDown() override {
    engine::GraphicsSettings::Reset();
    engine::RenderSettings::Reset();
    engine::Shader::ClearGlobals();
    EngineTest::TearDown();
  }

  /// A cube of side `size` with every vertex in `color`.
  static std::shared_ptr<engine::Mesh> Cube(float size, const engine::Color& color = engine::Color::White()) {
    auto m = std::make_shared<engine::Mesh>();
    const float h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i choose the signs of x, y and z: i = 5 gives (h, -h, h).
      m->vertices.push_back({(i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h});
      m->colors.push_back(color);
    }
    // Twelve triangles, two to a face, share the eight corners, so the indices rely on the bit
    // order above.
    m->Triangles() = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return m;
  }
  engine::MeshRenderer& AddMesh(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                const engine::Vec3& at = engine::Vec3{0.0f}) {
    auto& o = World().CreateObject("Mesh");
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetSharedMaterial(std::move(material));
    return r;
  }
  engine::Light& AddLight(const engine::Vec3& euler, float intensity = 1.0f) {
    auto& o = World().CreateObject("Light");
    o.transform().SetEulerAngles(euler);
    auto& l = o.AddComponent<engine::Light>();
    l.intensity = intensity;
    return l;
  }

  struct Rgb {
    int r, g, b;
  };
  /// Draws one frame and reads pixel (x, y), counted from the top-left.
  Rgb Draw(int x, int y) {
    Frames(1);
    return Pixel(x, y);
  }
  Rgb Pixel(int x, int y) {
    int w = 0, h = 0;
    last = engine::ScreenCapture::CaptureRgb(w, h);
    EXPECT_EQ(w, Width);
    EXPECT_EQ(h, Height);
    // -1 cannot be a real channel value, so it marks a capture that gave no data and keeps the
    // indexing below from running past the end.
    if (last.empty()) return {-1, -1, -1};
    // Rows run from the top with three bytes per pixel: (5, 5) at width 160 starts at (5 x 160 +
    // 5) x 3 = 2415.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return {last[i], last[i + 1], last[i + 2]};
  }

  engine::Camera* camera = nullptr;
  std::vector<std::uint8_t> last;
};
