/*
 * Checks the geometry and pixels behind images: partial fills, sliced panels, draw order across
 * canvases and the rasterising of vector paths. Most tests pass a rectangle straight to
 * PopulateMesh and examine the mesh by area, covered points, texture coordinates or vertex
 * positions, so they need no frame. The draw order test instead goes through the module's own draw
 * call and reads the overlay's batches.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteFactory.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

// The meaning of origin depends on the method: 0 and 1 are left and right for horizontal, bottom
// and top for vertical, while the radial cases use 0 for bottom, 2 for top and 3 for left.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  float areaFraction;
  std::vector<Vec2> inside, outside;  // fractions of the rectangle
};

class ImageTest : public UiTest {};

TEST_F(ImageTest, FilledImagesCoverTheRightPartOfTheRectangle) {
  using M = Image::FillMethod;
  // Radial fills sweep by share of the area, not by true angle. An eighth from the bottom ends at
  // the bottom-left corner: on 200 by 100 that triangle is 100 * 50 / 2 = 2500, an eighth of
  // 20000. A real 45 degree turn would cover just 1250.
  const FillCase cases[] = {
      {"horizontal from left", M::Horizontal, 0, true, 0.25f, 0.25f, {{0.1f, 0.5f}}, {{0.3f, 0.5f}}},
      {"horizontal from right", M::Horizontal, 1, true, 0.25f, 0.25f, {{0.9f, 0.5f}}, {{0.7f, 0.5f}}},
      {"vertical from bottom", M::Vertical, 0, true, 0.5f, 0.5f, {{0.5f, 0.25f}}, {{0.5f, 0.75f}}},
      {"vertical from top", M::Vertical, 1, true, 0.3f, 0.3f, {{0.5f, 0.9f}}, {{0.5f, 0.6f}}},
      {"radial quarter clockwise from bottom", M::Radial360, 0, true, 0.25f, 0.25f, {{0.25f, 0.25f}},
       {{0.75f, 0.25f}, {0.25f, 0.75f}}},
      {"radial quarter anticlockwise from bottom", M::Radial360, 0, false, 0.25f, 0.25f, {{0.75f, 0.25f}},
       {{0.25f, 0.25f}}},
      {"radial eighth from bottom", M::Radial360, 0, true, 0.125f, 0.125f, {{0.3f, 0.1f}}, {{0.1f, 0.3f}}},
      {"radial half clockwise from top", M::Radial360, 2, true, 0.5f, 0.5f, {{0.75f, 0.5f}}, {{0.25f, 0.5f}}},
      {"radial three quarters from left", M::Radial360, 3, true, 0.75f, 0.75f, {{0.25f, 0.75f}, {0.75f, 0.25f}},
       {{0.25f, 0.25f}}},
      {"radial full", M::Radial360, 0, true, 1.0f, 1.0f, {{0.05f, 0.05f}, {0.95f, 0.95f}}, {}},
      {"empty", M::Radial360, 0, true, 0.0f, 0.0f, {}, {{0.5f, 0.5f}}},
  };
  Canvas& canvas = MakeCanvas();
  Image& image = MakeImage("Fill", canvas, {200, 100});
  image.type = Image::Type::Filled;
  const UiRect rect{{-100, -50}, {100, 50}};
  for (const FillCase& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    UiMesh mesh;
    image.PopulateMesh(mesh, rect, Color::White(), 1.0f);
    EXPECT_NEAR(mesh.Area() / (200.0f * 100.0f), c.areaFraction, 1e-4f) << c.name;
    // Area alone would accept a fill on the wrong side, so sample points check the position too.
    // The fractions count from the bottom-left: (0.3, 0.1) becomes (-40, -40).
    for (const Vec2& f : c.inside) EXPECT_TRUE(mesh.Covers(rect.PointAt(f))) << c.name << " at " << f.x << "," << f.y;
    for (const Vec2& f : c.outside) EXPECT_FALSE(mesh.Covers(rect.PointAt(f))) << c.name << " at " << f.x << "," << f.y;
  }
}

TEST_F(ImageTest, VerticalFillCutsTheSpriteRatherThanSquashingIt) {
  Canvas& canvas = MakeCanvas();
  Image& image = MakeImage("Fill", canvas, {100, 100});
  image.sprite = SpriteFactory::Circle(64.0f);
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Vertical;
  // Half of 100 puts the fill's top edge at y 50, so vertices lie at 0 or 50 and the test at 25
  // tells them apart. A squashed sprite would show v = 0 at the top edge.
  image.fillAmount = 0.5f;
  UiMesh mesh;
  image.PopulateMesh(mesh, {{0, 0}, {100, 100}}, Color::White(), 1.0f);
  ASSERT_EQ(mesh.texture, image.sprite->texture);
  for (const OverlayVertex& v : mesh.vertices) {
    // The top of the fill samples the texture's middle row; the bottom its last row.
    const float expectedV = v.position.y > 25.0f ? 0.5f : 1.0f;
    EXPECT_NEAR(v.uv.y, expectedV, 1e-5f);
  }
}

TEST_F(ImageTest, CanvasesDrawBottomFirstWithGroupAlpha) {
  // The upper canvas is made first, so the expected order can come only from the sorting order and
  // not from creation.
  Canvas& top = MakeCanvas(1);
  Canvas& bottom = MakeCanvas(0);
  Image& a = MakeImage("A", top, {100, 100});
  a.color = Color::Red();
  Image& b = MakeImage("B", bottom, {100, 100});
  b.color = Color::Blue();
  bottom.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;

  Overlay::Clear();
  UiModule::Draw();
  const auto& batches = Overlay::Batches();
  ASSERT_EQ(batches.size(), 1u);  // both plain colour, so one batch
  const auto& v = batches[0].vertices;
  // Two quads of six vertices each: 0 to 5 belong to the lower, blue image and 6 to 11 to the red
  // one. The group's alpha touches its own canvas alone, so red stays opaque.
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].color, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(v[6].color, Color::Red());
  EXPECT_EQ(v[0].position, Vec2(350, 250));  // pixels from the bottom-left
}

TEST_F(ImageTest, RoundedPanelsAreSlicedSoCornersKeepTheirSize) {
  auto sprite = SpriteFactory::RoundedRect({40, 40}, 8.0f, 2.0f, Color::White(), Color::Black(), 2.0f);
  // 40 units at the final argument of 2 make 80 texels, the row width the index sums below rely
  // on.
  ASSERT_EQ(sprite->texture->Width(), 80);
  // Corners are clear, the middle is filled, the border is dark.
  const auto& px = sprite->texture->Pixels();
  auto alpha = [&](int x, int y) { return px[(static_cast<size_t>(y) * 80 + static_cast<size_t>(x)) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(40, 40), 255);
  EXPECT_LT(px[(40 * 80 + 1) * 4], 40);  // left edge, border colour
  EXPECT_GT(px[(40 * 80 + 40) * 4], 250);

  Canvas& canvas = MakeCanvas();
  Image& image = MakeImage("Panel", canvas, {300, 100});
  image.sprite = sprite;
  image.type = Image::Type::Sliced;
  UiMesh mesh;
  image.PopulateMesh(mesh, {{0, 0}, {300, 100}}, Color::White(), 1.0f);
  // Nine slices of two triangles each. The area check then shows that they fill the panel without
  // gaps or overlaps.
  EXPECT_EQ(mesh.vertices.size(), 9u * 6u);
  EXPECT_NEAR(mesh.Area(), 300.0f * 100.0f, 1e-2f);
  // The corner quad keeps the sprite's border size in canvas units.
  const Vec4 border = sprite->BorderUnits();
  EXPECT_TRUE(mesh.Covers({border.x * 0.5f, border.y * 0.5f}));
  // Depends on the vertex order: the first quad is the corner at the origin and its second vertex
  // lies on that quad's right edge, so x equals the border width. Plain stretching from 40 to 300
  // would make it 7.5 times wider.
  EXPECT_NEAR(mesh.vertices[1].position.x, border.x, 1e-4f);
}

TEST_F(ImageTest, PathsRasteriseWithSmoothEdges) {
  VectorPath path({10, 10});
  path.AddPolygon({{0, 0}, {10, 0}, {0, 10}});  // lower-left half
  const auto cov = SpriteFactory::Rasterize(path, 10, 10);
  // Coverage rows run from the top while the path's y runs up, so the bottom row is 9.
  auto at = [&](int x, int yFromTop) { return cov[static_cast<size_t>(yFromTop) * 10 + static_cast<size_t>(x)]; };
  EXPECT_NEAR(at(0, 9), 1.0f, 1e-4f);   // bottom-left pixel, fully inside
  EXPECT_NEAR(at(9, 0), 0.0f, 1e-4f);   // top-right pixel, outside
  // This pixel spans x 4 to 5 and y 5 to 6 from the bottom, and the line x + y = 10 cuts it from
  // corner to corner.
  EXPECT_NEAR(at(4, 4), 0.5f, 0.07f);   // on the diagonal: half covered
  float total = 0.0f;
  for (float c : cov) total += c;
  // The triangle's area is 10 * 10 / 2 = 50, so summed coverage must match it even though single
  // edge pixels are approximate.
  EXPECT_NEAR(total, 50.0f, 0.5f);
}

}  // namespace
