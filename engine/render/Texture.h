#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// An RGBA8 image kept on the CPU; renderers upload it again when its version changes.
/// Row 0 is the top row.
class Texture {
 public:
  Texture(int width, int height);
  int Width() const { return _width; }
  int Height() const { return _height; }
  std::vector<std::uint8_t>& Pixels() { return _pixels; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
  void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  void MarkChanged() { ++_version; }
  std::uint64_t Version() const { return _version; }
  /// Filtering: smooth for glyphs and gradients, nearest for pixel art.
  bool smooth = true;

 private:
  int _width, _height;
  std::vector<std::uint8_t> _pixels;
  std::uint64_t _version = 1;
};

}  // namespace engine
