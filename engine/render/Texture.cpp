/*
 * Keeps an image of at least 1 x 1 pixels, which starts as transparent black.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height)
    : _width(width > 0 ? width : 1), _height(height > 0 ? height : 1),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {}

// Writes outside the image are dropped. The version stays as it is, so call MarkChanged after a
// batch of writes to have the GL backend upload again. At width 4, pixel (1, 2) starts at byte (2
// * 4 + 1) * 4 = 36.
void Texture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
  _pixels[i] = r;
  _pixels[i + 1] = g;
  _pixels[i + 2] = b;
  _pixels[i + 3] = a;
}

}  // namespace engine
