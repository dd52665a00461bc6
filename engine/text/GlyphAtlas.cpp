#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int Padding = 1;  // keeps smooth sampling from bleeding in neighbours

// White with no coverage, so that smooth sampling at glyph edges does not darken them.
std::shared_ptr<Texture> BlankTexture(int w, int h) {
  auto t = std::make_shared<Texture>(w, h);
  t->smooth = true;
  auto& px = t->Pixels();
  for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
  return t;
}
}  // namespace

GlyphAtlas::GlyphAtlas(int size, int maxSize)
    : _texture(BlankTexture(size, size)), _maxSize(std::max(size, maxSize)), _startSize(size) {}

void GlyphAtlas::Reset() {
  _texture = BlankTexture(_startSize, _startSize);
  _shelves.clear();
  ++_generation;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  const int width = _texture->Width(), height = _texture->Height();
  // The best shelf is the lowest one tall enough that still has room.
  Shelf* best = nullptr;
  for (auto& s : _shelves)
    if (s.height >= h && s.x + w <= width && (!best || s.height < best->height)) best = &s;
  if (best && best->height <= h + h / 2 + 2) {
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
  }
  const int nextY = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
  if (nextY + h <= height && w <= width) {
    _shelves.push_back({nextY, h, w});
    x = 0;
    y = nextY;
    return true;
  }
  if (best) {
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
  }
  return false;
}

void GlyphAtlas::Grow() {
  // Doubling height and width keeps texel positions; holders only need new texture sizes,
  // but they cache texture coordinates, so the generation moves on as well.
  const int oldW = _texture->Width(), oldH = _texture->Height();
  auto bigger = BlankTexture(oldW * 2, oldH * 2);
  const auto& src = _texture->Pixels();
  auto& dst = bigger->Pixels();
  for (int row = 0; row < oldH; ++row)
    std::memcpy(&dst[static_cast<size_t>(row) * static_cast<size_t>(oldW * 2) * 4],
                &src[static_cast<size_t>(row) * static_cast<size_t>(oldW) * 4], static_cast<size_t>(oldW) * 4);
  _texture = std::move(bigger);
  ++_generation;
}

bool GlyphAtlas::Add(const std::uint8_t* coverage, int w, int h, int pitch, AtlasGlyph& glyph) {
  glyph.width = w;
  glyph.height = h;
  if (w <= 0 || h <= 0) {
    glyph.width = glyph.height = 0;
    return true;
  }
  int x = 0, y = 0;
  while (!Place(w + Padding, h + Padding, x, y)) {
    if (AtLargestSize()) return false;
    Grow();
  }
  glyph.x = x;
  glyph.y = y;
  auto& px = _texture->Pixels();
  const int tw = _texture->Width();
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* line = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int col = 0; col < w; ++col) {
      const size_t i = (static_cast<size_t>(y + row) * static_cast<size_t>(tw) + static_cast<size_t>(x + col)) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = line[col];
    }
  }
  _texture->MarkChanged();
  return true;
}

}  // namespace engine
