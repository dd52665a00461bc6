#pragma once
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/render/Overlay.h"
#include "engine/render/Texture.h"

namespace engine {

/// Triangles a graphic produces, in its own space, before they go to the screen.
struct UiMesh {
  std::shared_ptr<const Texture> texture;  // null: plain colour
  std::vector<OverlayVertex> vertices;     // three per triangle

  void Clear() {
    texture.reset();
    vertices.clear();
  }
  void AddTriangle(const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
  }
  /// An axis-aligned quad; `uvMin` belongs to the bottom-left corner, `uvMax` to the top-right.
  void AddQuad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax, const Color& color) {
    const OverlayVertex bl{min, uvMin, color}, br{{max.x, min.y}, {uvMax.x, uvMin.y}, color},
        tr{max, uvMax, color}, tl{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    AddTriangle(bl, br, tr);
    AddTriangle(bl, tr, tl);
  }
  /// Area covered, counting overlaps twice (for checks of fill geometry).
  float Area() const {
    float a = 0.0f;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
      const Vec2 p = vertices[i].position, q = vertices[i + 1].position, r = vertices[i + 2].position;
      a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
  }
  /// Whether a point lies inside any triangle.
  bool Covers(const Vec2& pt) const {
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
      const Vec2 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
      const float d1 = (b.x - a.x) * (pt.y - a.y) - (b.y - a.y) * (pt.x - a.x);
      const float d2 = (c.x - b.x) * (pt.y - b.y) - (c.y - b.y) * (pt.x - b.x);
      const float d3 = (a.x - c.x) * (pt.y - c.y) - (a.y - c.y) * (pt.x - c.x);
      const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
      if (!(neg && pos)) return true;
    }
    return false;
  }
};

}  // namespace engine
