#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

/// A camera-facing strip through points, as lines and trails draw it.
struct Ribbon {
  struct Point {
    Vec3 position;
    float width;
    Color color;
  };
  /// Appends the strip's triangles to the frame's generated geometry; returns the vertex count.
  static size_t Append(const std::vector<Point>& points, bool loop, const CameraDraw& camera,
                       std::vector<DrawVertex>& out);
};

}  // namespace engine
