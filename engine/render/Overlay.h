#pragma once
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// One corner of a screen-space triangle: pixels from the bottom-left corner.
struct OverlayVertex {
  Vec2 position{0.0f};
  Vec2 uv{0.0f};
  Color color = Color::White();
};

/// Triangles that share a texture and a clip rectangle, drawn in submission order.
struct OverlayBatch {
  std::shared_ptr<const Texture> texture;  // null: plain colour
  bool hasClip = false;
  Vec4 clip{0.0f};  // x, y, width, height in pixels
  std::vector<OverlayVertex> vertices;  // three per triangle
};

/// The screen-space draw list that the interface fills each frame and the renderer draws
/// over the 3D scene, then clears.
class Overlay {
 public:
  static void AddTriangles(const std::shared_ptr<const Texture>& texture, const OverlayVertex* vertices, size_t count,
                           const Vec4* clip = nullptr);
  /// A quad from its four corners, counter-clockwise from the bottom-left.
  static void AddQuad(const std::shared_ptr<const Texture>& texture, const OverlayVertex corners[4],
                      const Vec4* clip = nullptr);
  static const std::vector<OverlayBatch>& Batches();
  static void Clear();
  /// Hands over the batches and leaves the overlay empty; `Restore` puts such a list back.
  static std::vector<OverlayBatch> Take();
  static void Restore(std::vector<OverlayBatch> batches);
};

}  // namespace engine
