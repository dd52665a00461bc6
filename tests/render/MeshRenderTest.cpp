// Pixels of lit meshes, the render scale, the HDR switch and the shaders' named inputs.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/RenderModule.h"
#include "tests/render/RenderTestFixture.h"

namespace {

using engine::Color;
using engine::Material;

TEST_F(RenderTest, ALitRedCubeIsRedWhereItStandsAndNowhereElse) {
  auto red = std::make_shared<Material>("Lit");
  red->SetColor("_Color", Color::Red());
  auto& cube = AddMesh(Cube(2.0f), red);
  cube.transform().SetEulerAngles({20, 30, 0});
  AddLight({40, 20, 0});
  // Draw renders a frame; the Pixel calls after it read that same picture without drawing again.
  const Rgb centre = Draw(Width / 2, Height / 2);
  EXPECT_GT(centre.r, 100);
  EXPECT_LT(centre.g, 40);
  EXPECT_LT(centre.b, 40);
  const Rgb corner = Pixel(4, 4);  // clear colour
  EXPECT_LT(corner.r + corner.g + corner.b, 10);
  // Flat shading: the faces turned to the light and away from it differ.
  int lo = 255, hi = 0;
  // At 20 pixels per unit the 2-unit cube is about 40 pixels wide around x = 80, which this row
  // covers.
  for (int x = 60; x < 100; x += 2) {
    const Rgb p = Pixel(x, Height / 2);
    // Darker pixels are taken for background and skipped, so they cannot widen the range.
    if (p.r > 30) {
      lo = std::min(lo, p.r);
      hi = std::max(hi, p.r);
    }
  }
  // If no pixel passed the filter, hi - lo would be 0 - 255 and the test would fail, so an empty
  // picture cannot slip through.
  EXPECT_GT(hi - lo, 20);
}

TEST_F(RenderTest, RenderScaleDrawsSmallerButCapturesFullSize) {
  // Unlit and plain green, so any in-between green at the edge comes from scaling and not from
  // shading.
  AddMesh(Cube(2.0f, Color::Green()), std::make_shared<Material>("Unlit"));
  engine::GraphicsSettings::SetRenderScale(0.5f);
  const Rgb inside = Draw(Width / 2, Height / 2);
  int w = 0, h = 0;
  // The internal size halves to 80 x 60, while Pixel itself checks that each capture is still 160
  // x 120.
  engine::RenderModule::Get().Backend()->InternalSize(w, h);
  EXPECT_EQ(w, Width / 2);
  EXPECT_EQ(h, Height / 2);
  EXPECT_GT(inside.g, 200);
  // The cube's edge (x = 60 at full scale) blurs over more pixels when stretched up.
  auto edgeWidth = [&] {
    int soft = 0;
    for (int x = 50; x < 70; ++x) {
      const Rgb p = Pixel(x, Height / 2);
      // Counts pixels that are neither background nor full green, which is the width of the blur.
      if (p.g > 10 && p.g < 245) ++soft;
    }
    return soft;
  };
  const int halfScaleSoft = edgeWidth();
  engine::GraphicsSettings::SetRenderScale(1.0f);
  // A capture reads the last drawn picture, so the new scale needs a frame before the edge is
  // measured again.
  Frames(1);
  EXPECT_LT(edgeWidth(), halfScaleSoft);
}

TEST_F(RenderTest, HighDynamicRangeChangesThePicture) {
  auto bright = std::make_shared<Material>("Lit");
  bright->SetColor("_Color", Color(0.9f, 0.6f, 0.3f));
  AddMesh(Cube(3.0f), bright);
  AddLight({0, 0, 0}, 2.5f);  // shines straight at the front face, well above 1
  // Without HDR, red (0.9 x 2.5 = 2.25) and green (0.6 x 2.5 = 1.5) both pass 1 and end at 255,
  // which loses the difference between them.
  const Rgb ldr = Draw(Width / 2, Height / 2);
  engine::GraphicsSettings::SetHdr(true);
  const Rgb hdr = Draw(Width / 2, Height / 2);
  EXPECT_EQ(ldr.r, 255);  // clipped
  EXPECT_EQ(ldr.g, 255);
  EXPECT_LT(hdr.g, ldr.g);  // tone-mapped: highlights keep their hue
  EXPECT_GT(hdr.r, hdr.g);
  EXPECT_GT(hdr.g, hdr.b);
}

TEST_F(RenderTest, ShadersReadTheirNamedInputs) {
  struct Case {
    const char* shader;
    const char* property;
    float a, b;  // float values, or colour brightness for colour properties
  };
  // Each row draws one shader twice, with the named input at a and then at b, and asks only that
  // the picture changes. A misspelt or unread name would leave both pictures nearly alike.
  const Case cases[] = {
      {"Lit", "_Color", 0.2f, 1.0f},          {"Lit", "_LightIntensity", 0.3f, 1.0f},
      {"Lit", "_EmissionAmount", 0.0f, 1.0f}, {"Lit", "_Colour", 0.2f, 1.0f},
      {"Unlit", "_Color", 0.2f, 1.0f},
      {"Transparent", "_Opacity", 0.1f, 1.0f}, {"Transparent", "_Color", 0.2f, 1.0f},
      {"Additive", "_Color", 0.2f, 1.0f},     {"Sky", "_Color1", 0.1f, 1.0f},
      {"Sky", "_Color2", 0.1f, 1.0f},         {"Sky", "_Cloud_Density", 0.0f, 1.0f},
      {"Water", "_Color", 0.1f, 1.0f},        {"Water", "_Transition", 0.0f, 1.0f},
      {"Water", "_Flow", 0.0f, 3.0f},         {"Additive", "_Transition", 0.0f, 1.0f},
      {"Lava", "_Flow", 0.0f, 1.0f},
  };
  AddLight({30, 20, 0});
  Frames(30);  // some game time, so flowing water has moved
  for (const Case& c : cases) {
    auto material = std::make_shared<Material>(c.shader);
    auto& r = AddMesh(Cube(4.0f), material);
    r.transform().SetEulerAngles({10, 20, 0});
    if (std::string(c.shader) == "Water") material->SetColor("_Colour", Color(0.9f, 0.5f, 0.1f, 1.0f));
    if (std::string(c.shader) == "Lava") material->SetFloat("_Height", 2.0f);  // the cube's top, in its own space
    auto set = [&](float v) {
      const Color col(v, v, v, 1.0f);
      // The prefix picks out _Color, _Colour, _Color1 and _Color2 but not _Cloud_Density, which is
      // a float.
      if (std::string(c.property).starts_with("_Col")) material->SetColor(c.property, col);
      else material->SetFloat(c.property, v);
    };
    long total[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      set(k == 0 ? c.a : c.b);
      Frames(1);
      // A grid of 10 x 10 samples over the middle of the cube, so the limit of 300 below means an
      // average change of 3 per sample, summed over the three channels.
      for (int y = 30; y < 90; y += 6)
        for (int x = 50; x < 110; x += 6) {
          const Rgb p = Pixel(x, y);
          total[k] += p.r + p.g + p.b;
        }
    }
    // The absolute value is used because raising an input may darken the picture as well as
    // brighten it.
    EXPECT_GT(std::abs(total[1] - total[0]), 300) << c.shader << " " << c.property;
    // Removed at once, so the next row's cube is not drawn together with this one.
    World().DestroyImmediate(r.gameObject());
  }
}

TEST_F(RenderTest, CapturesStartAtTheTopRow) {
  // An overlay square at the bottom-left corner (overlay pixels count from the bottom).
  engine::OverlayVertex corners[4];
  const engine::Vec2 at[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  for (int i = 0; i < 4; ++i) corners[i] = {at[i], {0, 0}, Color::Blue()};
  engine::Overlay::AddQuad(nullptr, corners);
  // Row Height - 5 = 115 from the top is about 4 pixels from the bottom, inside the 20-pixel
  // square. A capture stored bottom row first would show the blue at the top instead.
  const Rgb bottomLeft = Draw(5, Height - 5);
  EXPECT_GT(bottomLeft.b, 200);
  const Rgb topLeft = Pixel(5, 5);
  EXPECT_LT(topLeft.b, 20);
}

TEST_F(RenderTest, PngRoundTripsTheCapture) {
  auto lit = std::make_shared<Material>("Lit");
  // The tilted cube and its unequal channels make the picture uneven, so swapped rows or colours
  // would show up in the comparison.
  AddMesh(Cube(2.0f, Color(0.8f, 0.4f, 0.1f)), lit).transform().SetEulerAngles({25, 35, 0});
  AddLight({40, 20, 0});
  Frames(1);
  int w = 0, h = 0;
  const auto rgb = engine::ScreenCapture::CaptureRgb(w, h);
  const std::string path = (std::filesystem::temp_directory_path() / "rubbletown-render-test.png").string();
  std::string error;
  // No frame is drawn between CaptureRgb and WritePng, so the file and `rgb` hold the same picture
  // and can be compared byte for byte.
  ASSERT_TRUE(engine::ScreenCapture::WritePng(path, error)) << error;
  int rw = 0, rh = 0;
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(engine::Png::Read(path, rw, rh, 3, back, error)) << error;
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  EXPECT_EQ(back, rgb);
  std::filesystem::remove(path);
}

TEST_F(RenderTest, ThousandsOfParticlesTakeOneDrawCall) {
  auto& o = World().CreateObject("Sparks");
  auto& ps = o.AddComponent<engine::ParticleSystem>();
  // With no steady rate, the 5000 from Emit are the only particles, and with no speed they stay
  // inside the 6 x 4 box.
  ps.rateOverTime = 0.0f;
  ps.startSpeed = 0.0f;
  ps.startSize = 0.2f;
  ps.startColor = Color(1, 1, 0);
  ps.shape = engine::ParticleSystem::ShapeType::Box;
  ps.boxSize = {6, 4, 0};
  ps.SetSharedMaterial(std::make_shared<Material>("Additive"));
  ps.Emit(5000);
  struct Case {
    float particleScale;
    int drawCalls;
  } cases[] = {
      {0.5f, 3},  // particles into their half-size layer, the layer over the scene, the resolve pass
      {1.0f, 2},  // particles straight into the scene, the resolve pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.particleScale);
    engine::GraphicsSettings::SetParticleScale(c.particleScale);
    Frames(1);
    // The counts are far below the 5000 particles and depend only on the passes, so all the
    // particles must share one draw.
    EXPECT_EQ(engine::RenderModule::Get().Backend()->DrawCalls(), c.drawCalls);
    long yellow = 0;
    // Every second pixel both ways gives 4800 samples. The draw count alone would also hold for
    // particles that never reach the screen, so this checks that they are visible.
    for (int y = 0; y < Height; y += 2)
      for (int x = 0; x < Width; x += 2) {
        const Rgb p = Pixel(x, y);
        if (p.r > 60 && p.g > 60 && p.b < 30) ++yellow;
      }
    EXPECT_GT(yellow, 300);
  }
  engine::GraphicsSettings::Reset();
}

}  // namespace
