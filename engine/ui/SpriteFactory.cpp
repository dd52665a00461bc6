/*
 * Draws shapes into new textures and wraps them as sprites. Boxes, circles and rings are shaded
 * per pixel from a signed distance, which is turned into a rim one texel wide; arrows and other
 * paths go through Rasterize, which measures coverage along scan lines. Both routes round sizes up
 * to whole texels and work with y up while rows are stored top first, so the row index is flipped
 * in each.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

constexpr int SubRows = 8;  // vertical samples per pixel; horizontal coverage is exact

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// The small slack keeps float noise from adding a texel: 20.00001 still gives 20. The minimum of
// one avoids empty textures.
int Texels(float units, float ppu) { return std::max(1, static_cast<int>(std::ceil(units * ppu - 1e-4f))); }

/// Fills a texture from a signed-distance-style shader: `shade(point in units)` gives a colour.
std::shared_ptr<Texture> Paint(int w, int h, float ppu, const std::function<Color(const Vec2&)>& shade) {
  auto tex = std::make_shared<Texture>(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Samples the pixel's centre. With h = 4 and ppu = 2, row 0 lies at y = 1.75, near the top
      // of a shape 2 units high.
      const Vec2 p{(static_cast<float>(i) + 0.5f) / ppu, (static_cast<float>(h - j) - 0.5f) / ppu};
      const Color c = shade(p);
      tex->SetPixel(i, j, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    }
  return tex;
}

// Negative inside, zero on the edge, positive outside. It measures to a box shrunk by r and then
// subtracts r, which rounds the corners. For half = 10 and r = 2, the centre has q = -8 and
// distance -10. It needs r no larger than either half size.
float RoundBoxDistance(const Vec2& p, const Vec2& centre, const Vec2& half, float r) {
  const Vec2 q = glm::abs(p - centre) - (half - Vec2{r});
  return glm::length(glm::max(q, Vec2{0.0f})) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

}  // namespace

std::shared_ptr<Sprite> SpriteFactory::RoundedRect(const Vec2& size, float radius, float borderWidth,
                                                   const Color& fill, const Color& border, float ppu) {
  const int w = Texels(size.x, ppu), h = Texels(size.y, ppu);
  // Measured back from the rounded-up texel count, so that the shape reaches the texture's edges
  // exactly.
  const Vec2 units{static_cast<float>(w) / ppu, static_cast<float>(h) / ppu};
  const float r = std::clamp(radius, 0.0f, std::min(units.x, units.y) * 0.5f);
  const float bw = std::max(borderWidth, 0.0f);
  auto tex = Paint(w, h, ppu, [&](const Vec2& p) {
    const float d = RoundBoxDistance(p, units * 0.5f, units * 0.5f, r);
    // The distance in texels becomes a ramp: 0.5 on the edge, 1 from half a texel inside, 0 from
    // half a texel outside.
    const float coverage = Clamp01(0.5f - d * ppu);
    // The same ramp moved inward by the border width: 0 in the border, 1 in the fill. Without a
    // border it is 1 throughout, so the border colour never shows at the rim.
    const float inner = bw > 0.0f ? Clamp01(0.5f - (d + bw) * ppu) : 1.0f;
    Color c = Color::Lerp(border, fill, inner);
    c.a *= coverage;
    return c;
  });
  // Slice just inside the curve and border, so the middle stretches cleanly.
  const float edge = std::ceil((std::max(r, bw) + 1.0f) * ppu);
  // Capped at half the texture so that opposite slices never overlap. With radius 4 and ppu 2 the
  // edge is 10 texels, but a texture 16 wide gets 8.
  const Vec4 slice{std::min(edge, w / 2.0f), std::min(edge, h / 2.0f), std::min(edge, w / 2.0f),
                   std::min(edge, h / 2.0f)};
  return Sprite::Create(tex, slice, ppu, "RoundedRect");
}

std::shared_ptr<Sprite> SpriteFactory::Circle(float diameter, const Color& color, float ppu) {
  const int n = Texels(diameter, ppu);
  const float r = static_cast<float>(n) / ppu * 0.5f;
  auto tex = Paint(n, n, ppu, [&](const Vec2& p) {
    const float d = glm::length(p - Vec2{r}) - r;
    return color.WithAlpha(color.a * Clamp01(0.5f - d * ppu));
  });
  return Sprite::Create(tex, Vec4{0.0f}, ppu, "Circle");
}

std::shared_ptr<Sprite> SpriteFactory::Ring(float diameter, float thickness, const Color& color, float ppu) {
  const int n = Texels(diameter, ppu);
  const float r = static_cast<float>(n) / ppu * 0.5f;
  const float t = std::clamp(thickness, 0.0f, r);
  auto tex = Paint(n, n, ppu, [&](const Vec2& p) {
    // Distance to the circle midway through the band, less half the thickness. With r = 10 and t =
    // 4 that circle has radius 8, so the edges fall at 6 and 10.
    const float d = std::fabs(glm::length(p - Vec2{r}) - (r - t * 0.5f)) - t * 0.5f;
    return color.WithAlpha(color.a * Clamp01(0.5f - d * ppu));
  });
  return Sprite::Create(tex, Vec4{0.0f}, ppu, "Ring");
}

std::shared_ptr<Sprite> SpriteFactory::Arrow(const Vec2& size, Direction direction, const Color& color, float ppu) {
  // Drawn pointing right in a unit box, then turned.
  const std::vector<Vec2> right = {{0.0f, 0.35f}, {0.5f, 0.35f}, {0.5f, 0.05f}, {1.0f, 0.5f},
                                   {0.5f, 0.95f}, {0.5f, 0.65f}, {0.0f, 0.65f}};
  std::vector<Vec2> pts;
  for (const Vec2& p : right) {
    // With y up, the tip (1, 0.5) goes to (0, 0.5) for Left, (0.5, 1) for Up and (0.5, 0) for
    // Down.
    switch (direction) {
      case Direction::Right: pts.push_back(p); break;
      case Direction::Left: pts.push_back({1.0f - p.x, p.y}); break;
      case Direction::Up: pts.push_back({p.y, p.x}); break;
      case Direction::Down: pts.push_back({p.y, 1.0f - p.x}); break;
    }
  }
  VectorPath path;
  path.AddPolygon(pts);
  auto s = FromPath(path, size, color, ppu);
  s->name = "Arrow";
  return s;
}

std::shared_ptr<Sprite> SpriteFactory::FromPath(const VectorPath& path, const Vec2& size, const Color& color,
                                                float ppu) {
  const int w = Texels(size.x, ppu), h = Texels(size.y, ppu);
  const std::vector<float> coverage = Rasterize(path, w, h);
  auto tex = std::make_shared<Texture>(w, h);
  // Coverage scales only alpha; the colour is written in full even to empty texels, so filtering
  // at the rim does not darken it.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      tex->SetPixel(i, j, Byte(color.r), Byte(color.g), Byte(color.b),
                    Byte(color.a * coverage[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)]));
  return Sprite::Create(tex, Vec4{0.0f}, ppu, "Path");
}

// Cuts each pixel row into SubRows horizontal lines, finds where the outlines cross each line, and
// adds the exact width of the filled spans to the pixels they touch. The average over the lines is
// the coverage.
std::vector<float> SpriteFactory::Rasterize(const VectorPath& path, int width, int height) {
  std::vector<float> out(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), 0.0f);
  if (width <= 0 || height <= 0) return out;
  struct Edge {
    Vec2 a, b;
    int dir;
  };
  std::vector<Edge> edges;
  // The lower bound on the view box prevents division by zero.
  const Vec2 scale{static_cast<float>(width) / std::max(path.viewBox.x, 1e-6f),
                   static_cast<float>(height) / std::max(path.viewBox.y, 1e-6f)};
  for (const auto& outline : path.Outlines()) {
    for (size_t i = 0; i < outline.size(); ++i) {
      // The modulo joins the last point back to the first, so outlines need not repeat their
      // starting point.
      const Vec2 a = outline[i] * scale, b = outline[(i + 1) % outline.size()] * scale;
      // A level edge crosses no scan line and would make the slope below divide by zero.
      if (a.y == b.y) continue;
      // Stored lower end first for the range test below; dir keeps the original direction for the
      // winding count.
      edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
  }
  struct Crossing {
    float x;
    int dir;
  };
  std::vector<Crossing> crossings;
  // The extra slot takes the write at i1 when a span ends exactly at the right border.
  std::vector<float> row(static_cast<size_t>(width) + 1);
  const bool evenOdd = path.fillRule == VectorPath::FillRule::EvenOdd;
  for (int j = 0; j < height; ++j) {
    std::fill(row.begin(), row.end(), 0.0f);
    for (int s = 0; s < SubRows; ++s) {
      const float y = static_cast<float>(height - j) - (static_cast<float>(s) + 0.5f) / SubRows;
      crossings.clear();
      // The half-open range counts a vertex shared by two edges once, so crossings still pair up.
      for (const Edge& e : edges)
        if (y >= e.a.y && y < e.b.y) crossings.push_back({e.a.x + (y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y), e.dir});
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
      int winding = 0;
      for (size_t k = 0; k + 1 < crossings.size(); ++k) {
        winding += crossings[k].dir;
        // Where two outlines of the same direction overlap, the winding is 2 and the area stays
        // filled; even-odd leaves a hole there.
        const bool inside = evenOdd ? (k % 2 == 0) : winding != 0;
        if (!inside) continue;
        const float x0 = std::clamp(crossings[k].x, 0.0f, static_cast<float>(width));
        const float x1 = std::clamp(crossings[k + 1].x, 0.0f, static_cast<float>(width));
        if (x1 <= x0) continue;
        const int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
        if (i0 == i1) {
          row[static_cast<size_t>(i0)] += x1 - x0;
          continue;
        }
        // A span from 1.25 to 3.5 adds 0.75 to pixel 1, 1 to pixel 2 and 0.5 to pixel 3.
        row[static_cast<size_t>(i0)] += static_cast<float>(i0 + 1) - x0;
        for (int i = i0 + 1; i < i1; ++i) row[static_cast<size_t>(i)] += 1.0f;
        row[static_cast<size_t>(i1)] += x1 - static_cast<float>(i1);
      }
    }
    for (int i = 0; i < width; ++i)
      out[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)] =
          Clamp01(row[static_cast<size_t>(i)] / SubRows);
  }
  return out;
}

}  // namespace engine
