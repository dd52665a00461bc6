#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// Where a glyph image sits in an atlas, in texels, and how it hangs off the pen position.
struct AtlasGlyph {
  int x = 0, y = 0;          // top-left texel in the atlas
  int width = 0, height = 0;  // zero for blank glyphs such as spaces
  int left = 0;               // from the pen position to the image's left edge, pixels
  int top = 0;                // from the baseline up to the image's top edge, pixels
};

/// A texture that glyph images are packed into on shelves. White texels with coverage
/// in alpha, so vertex colours tint text. When it is full it grows, and at its largest
/// size it starts over empty; `Generation()` tells holders of old positions to ask again.
class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 512, int maxSize = 4096);

  /// Copies an 8-bit coverage image in; false when it does not fit even after growing
  /// (the caller then calls Reset and tries once more).
  bool Add(const std::uint8_t* coverage, int width, int height, int pitch, AtlasGlyph& glyph);
  void Reset();

  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  int Width() const { return _texture->Width(); }
  int Height() const { return _texture->Height(); }
  /// Changes whenever earlier glyph positions stop being valid.
  std::uint64_t Generation() const { return _generation; }
  bool AtLargestSize() const { return _texture->Width() >= _maxSize; }

 private:
  struct Shelf {
    int y, height, x;
  };
  bool Place(int width, int height, int& x, int& y);
  void Grow();

  std::shared_ptr<Texture> _texture;
  std::vector<Shelf> _shelves;
  int _maxSize;
  int _startSize;
  std::uint64_t _generation = 1;
};

}  // namespace engine
