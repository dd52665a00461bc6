/*
 * Lays out a text component's string, turns it into textured quads and measures its preferred
 * size. PopulateMesh asks Layout for glyph positions, fetches each glyph's bitmap from the font's
 * atlas and writes one quad per visible glyph. Layout works in whole pixels and keeps its result,
 * with the size it settled on, in a cache that PopulateMesh reads back, so Layout has to run
 * first. The preferred sizes have their own entries in that cache and are measured at `fontSize`,
 * even when best fit is on.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", text);
  v("fontStyle", fontStyle);
  v("fontSize", fontSize);
  v("alignment", alignment);
  v("wrap", wrap);
  v("bestFit", bestFit);
  v("minSize", minSize);
  v("maxSize", maxSize);
  v("lineSpacing", lineSpacing);
  v("direction", direction);
  v("language", language);
}

// `fontStyle` matters only while `font` is null; an explicit font ignores it.
Font& Text::UsedFont() const { return font ? *font : *Font::Default(fontStyle); }

TextSettings Text::Settings(const Vec2& box, float size, float ppu) const {
  TextSettings s;
  // Whole pixels, never below one: size 14 at 1.5 pixels per unit gives 21. PopulateMesh repeats
  // this rounding, and the two must agree or glyph bitmaps would not match the advances they were
  // laid out with.
  s.pixelSize = std::max(1.0f, std::round(size * ppu));
  s.box = box;
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.direction = direction;
  s.language = language;
  return s;
}

float Text::PixelsPerUnit() const {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

const TextLayout& Text::Layout(const UiRect& rect, float ppu) {
  Cache& c = *_cache;
  // Rounding keeps sub-pixel changes of the rectangle from forcing a new layout: widths 100.0 and
  // 100.2 at 2 pixels per unit both give 200.
  const Vec2 box = glm::round(rect.Size() * ppu);
  const Font* f = &UsedFont();
  // Every input that shapes the layout must be compared here and stored below, or a change to it
  // would go on showing the old layout. `fontStyle` needs no entry, since it acts only through the
  // font picked.
  if (c.valid && c.text == text && c.font == f && c.pixelsPerUnit == ppu && c.fontSize == fontSize &&
      c.lineSpacing == lineSpacing && c.box == box && c.alignment == alignment && c.direction == direction &&
      c.language == language && c.wrap == wrap && c.bestFit == bestFit && c.minSize == minSize &&
      c.maxSize == maxSize)
    return c.layout;
  c.text = text;
  c.font = f;
  c.pixelsPerUnit = ppu;
  c.fontSize = fontSize;
  c.lineSpacing = lineSpacing;
  c.box = box;
  c.alignment = alignment;
  c.direction = direction;
  c.language = language;
  c.wrap = wrap;
  c.bestFit = bestFit;
  c.minSize = minSize;
  c.maxSize = maxSize;
  c.valid = true;
  Font& usedFont = UsedFont();
  if (!bestFit) {
    c.resolvedSize = fontSize;
    c.layout = TextLayout::Build(usedFont, text, Settings(box, fontSize, ppu));
    return c.layout;
  }
  // Words are kept whole: the largest whole size from minSize to maxSize at which the
  // text fits. Japanese, Chinese and Thai, written without spaces between words, are tried
  // first with breaks at spaces only, so that a caption shrinks rather than split a word
  // between its letters, then with their breaks between characters and syllables.
  auto probe = [&](float size, bool unspacedBreaks) {
    TextSettings s = Settings(box, size, ppu);
    s.breakWords = false;
    s.unspacedBreaks = unspacedBreaks;
    return TextLayout::Build(usedFont, text, s);
  };
  // Largest size in [lo, hi] (steps of `step`) whose layout fits, by bisection.
  auto largestFitting = [&](float lo, float hi, float step, bool unspacedBreaks) -> bool {
    // Sizes are lo + index * step, so 10 to 40 by 1 gives indices 0 to 30. The small addend keeps
    // a quotient that lands just under a whole number from losing the top size.
    int a = 0, b = static_cast<int>(std::floor((hi - lo) / step + 1e-4f));
    if (b < 0) return false;
    TextLayout first = probe(lo, unspacedBreaks);
    if (!first.Fits()) return false;
    c.resolvedSize = lo;
    c.layout = std::move(first);
    ++a;
    // `lo` is known to fit, so the search starts at index 1; for 10 to 40 the first probe is index
    // 15, size 25. Only fitting probes are stored, so the cache ends with the largest one found.
    // This relies on a text that fits at one size also fitting at smaller ones.
    while (a <= b) {
      const int mid = (a + b) / 2;
      const float size = lo + static_cast<float>(mid) * step;
      TextLayout layout = probe(size, unspacedBreaks);
      if (layout.Fits()) {
        c.resolvedSize = size;
        c.layout = std::move(layout);
        a = mid + 1;
      } else {
        b = mid - 1;
      }
    }
    return true;
  };
  float lo = std::ceil(std::min(minSize, maxSize)), hi = std::floor(std::max(minSize, maxSize));
  // For example 10.2 to 10.8 rounds to 11 and 10, so 10.2 alone is tried.
  if (lo > hi) lo = hi = std::min(minSize, maxSize);  // a range with no whole size in it
  if (TextLayout::HasUnspacedScript(text) && largestFitting(lo, hi, 1.0f, false)) return c.layout;
  if (largestFitting(lo, hi, 1.0f, true)) return c.layout;
  // Not even the smallest size fits: smaller still, a pixel at a time, so that the text is
  // never cut or split; a box too small for any size keeps the smallest size.
  const float pixel = 1.0f / ppu;
  const float minPixels = std::max(1.0f, std::round(lo * ppu));
  // With `lo` 10 at 2 pixels per unit the smallest size is 20 pixels, so this tries 1 to 19
  // pixels, or 0.5 to 9.5 units.
  if (minPixels > 1.0f && largestFitting(pixel, (minPixels - 1.0f) * pixel, pixel, true)) return c.layout;
  c.resolvedSize = lo;
  c.layout = probe(lo, true);
  return c.layout;
}

void Text::PopulateMesh(UiMesh& mesh, const UiRect& rect, const Color& vertexColor, float ppu) {
  if (text.empty()) return;
  const TextLayout& layout = Layout(rect, ppu);
  Font& f = UsedFont();
  const int px = static_cast<int>(std::max(1.0f, std::round(_cache->resolvedSize * ppu)));
  GlyphAtlas& atlas = f.Atlas();
  // Rasterise first, then read positions: a growing atlas moves texture coordinates.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (const LaidGlyph& g : layout.Glyphs()) f.Glyph(g.face, g.glyph, px);
    // If the generation changes while quads are written, earlier ones may hold outdated
    // coordinates, so the mesh is cleared and built once more.
    const std::uint64_t generation = atlas.Generation();
    mesh.vertices.clear();
    const float w = static_cast<float>(atlas.Width()), h = static_cast<float>(atlas.Height());
    for (const LaidGlyph& g : layout.Glyphs()) {
      const AtlasGlyph& a = f.Glyph(g.face, g.glyph, px);
      if (a.width == 0) continue;
      const float x0 = std::round(g.position.x) + static_cast<float>(a.left);
      const float y1 = std::round(g.position.y) + static_cast<float>(a.top);
      const Vec2 min = rect.min + Vec2{x0, y1 - static_cast<float>(a.height)} / ppu;
      const Vec2 max = rect.min + Vec2{x0 + static_cast<float>(a.width), y1} / ppu;
      // Atlas rows run downwards, so the quad's bottom edge takes the larger row, a.y + a.height.
      const Vec2 uvMin{static_cast<float>(a.x) / w, static_cast<float>(a.y + a.height) / h};
      const Vec2 uvMax{static_cast<float>(a.x + a.width) / w, static_cast<float>(a.y) / h};
      mesh.AddQuad(min, max, uvMin, uvMax, vertexColor);
    }
    if (atlas.Generation() == generation) break;
  }
  mesh.texture = atlas.GetTexture();
}

float Text::PreferredWidth() const {
  Cache& c = *_cache;
  const float ppu = PixelsPerUnit();
  if (c.preferredSize != fontSize || c.preferredPixels != ppu || c.preferredText != text) {
    TextSettings s = Settings(Vec2{0.0f}, fontSize, ppu);
    // With wrapping off the zero box cannot break lines, so the width is that of the text as
    // written.
    s.wrap = false;
    c.preferredWidth = TextLayout::Build(UsedFont(), text, s).Size().x / ppu;
    c.preferredSize = fontSize;
    c.preferredPixels = ppu;
    c.preferredText = text;
  }
  return c.preferredWidth;
}

float Text::PreferredHeight() const {
  Cache& c = *_cache;
  const auto* rt = gameObject().GetComponent<RectTransform>();
  const float ppu = PixelsPerUnit();
  const float width = rt ? rt->Rect().Width() : 0.0f;
  // Width is part of the key because wrapping at another width changes the number of lines.
  if (c.heightSize != fontSize || c.heightPixels != ppu || c.heightForWidth != width || c.heightText != text) {
    const TextSettings s = Settings(Vec2{width * ppu, 0.0f}, fontSize, ppu);
    c.preferredHeight = TextLayout::Build(UsedFont(), text, s).Size().y / ppu;
    c.heightSize = fontSize;
    c.heightPixels = ppu;
    c.heightForWidth = width;
    c.heightText = text;
  }
  return c.preferredHeight;
}

}  // namespace engine
