#pragma once
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/VectorPath.h"

namespace engine {

/// Makes the interface's sprites from shapes at start-up, anti-aliased. Sizes are in
/// canvas units; `pixelsPerUnit` texels are drawn per unit (2 by default, sharp up to
/// twice the reference resolution). Shapes are white unless told otherwise, so that an
/// Image's colour tints them. Rounded panels carry a slicing border so that they
/// stretch without bending their corners.
class SpriteFactory {
 public:
  enum class Direction { Up, Down, Left, Right };
  static constexpr float DefaultPixelsPerUnit = 2.0f;

  /// A panel with corners of `radius` and an inner edge `borderWidth` wide in `border`.
  static std::shared_ptr<Sprite> RoundedRect(const Vec2& size, float radius, float borderWidth = 0.0f,
                                             const Color& fill = Color::White(),
                                             const Color& border = Color::White(),
                                             float pixelsPerUnit = DefaultPixelsPerUnit);
  static std::shared_ptr<Sprite> Circle(float diameter, const Color& color = Color::White(),
                                        float pixelsPerUnit = DefaultPixelsPerUnit);
  static std::shared_ptr<Sprite> Ring(float diameter, float thickness, const Color& color = Color::White(),
                                      float pixelsPerUnit = DefaultPixelsPerUnit);
  /// A block arrow (shaft and head) filling `size`, pointing `direction`.
  static std::shared_ptr<Sprite> Arrow(const Vec2& size, Direction direction, const Color& color = Color::White(),
                                       float pixelsPerUnit = DefaultPixelsPerUnit);
  /// Fills a path's outlines; the path's view box is stretched over `size`.
  static std::shared_ptr<Sprite> FromPath(const VectorPath& path, const Vec2& size, const Color& color = Color::White(),
                                          float pixelsPerUnit = DefaultPixelsPerUnit);

  /// Coverage of a path in [0, 1] per pixel of a width x height image, top row first.
  static std::vector<float> Rasterize(const VectorPath& path, int width, int height);
};

}  // namespace engine
