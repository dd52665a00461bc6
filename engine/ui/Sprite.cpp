/*
 * Builds sprites over whole textures and maps fractions of a sprite to texture coordinates.
 */
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Vec4& border, float pixelsPerUnit,
                                       std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  // The size must be read before the pointer is moved away below.
  if (texture) s->rect = {Vec2{0.0f}, Vec2{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}};
  s->texture = std::move(texture);
  s->border = border;
  // Size and BorderUnits divide by this, so it must stay positive.
  s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
  return s;
}

// For a whole-texture sprite, (0, 0) maps to (0, 1).
Vec2 Sprite::Uv(const Vec2& f) const {
  if (!texture) return f;
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  // rect.min.y is the sprite's top row in texture order; its bottom is rect.max.y.
  return {(rect.min.x + f.x * rect.Width()) / w, (rect.max.y - f.y * rect.Height()) / h};
}

}  // namespace engine
