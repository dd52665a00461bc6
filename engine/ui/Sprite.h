#pragma once
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiRect.h"

namespace engine {

/// A region of a texture that images draw. `rect` is in texels with y down from the
/// texture's top row (as the texture stores rows); `border` (left, bottom, right, top, in
/// texels) marks the edges a sliced image keeps unstretched. `pixelsPerUnit` texels make
/// one canvas unit, so sprites drawn at twice the size stay sharp on large screens.
class Sprite {
 public:
  std::string name;
  std::shared_ptr<Texture> texture;
  UiRect rect;
  Vec4 border{0.0f};
  float pixelsPerUnit = 1.0f;

  /// A sprite covering a whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Vec4& border = Vec4{0.0f},
                                        float pixelsPerUnit = 1.0f, std::string name = {});

  /// Natural size in canvas units.
  Vec2 Size() const { return rect.Size() / pixelsPerUnit; }
  /// Border in canvas units.
  Vec4 BorderUnits() const { return border / pixelsPerUnit; }
  bool HasBorder() const { return border != Vec4{0.0f}; }
  /// Texture coordinates of a point given as fractions of the sprite, (0, 0) at its
  /// bottom-left. Texture coordinate v runs down from the texture's first (top) row.
  Vec2 Uv(const Vec2& fraction) const;
};

}  // namespace engine
