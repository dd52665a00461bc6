#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/GlyphAtlas.h"

namespace engine {

enum class FontStyle { Regular, Bold };

/// One font file (and the face inside a collection file) of a fallback chain.
struct FontSource {
  std::string path;
  int faceIndex = 0;
};

/// Vertical metrics of a font's first face at one size, in pixels.
struct FontMetrics {
  float ascender = 0.0f;   // above the baseline
  float descender = 0.0f;  // below the baseline, negative
  float lineGap = 0.0f;
  float LineHeight() const { return ascender - descender + lineGap; }
};

/// A glyph as shaped, in pixels at the size asked for.
struct RawGlyph {
  std::uint32_t glyph = 0;
  std::uint32_t cluster = 0;  // index of the first code point it came from
  float advance = 0.0f;
  float xOffset = 0.0f;
  float yOffset = 0.0f;
};

/// A fallback chain of font faces with one glyph atlas. Each code point is drawn with
/// the first face that has it; faces load on first need. Shaping works in font units
/// and scales to any size; glyph images are rasterised per whole pixel size.
class Font {
 public:
  /// The Noto chain: Latin (with Vietnamese), Greek and Cyrillic, then Arabic, Hebrew,
  /// Thai, and Chinese, Japanese and Korean.
  static std::shared_ptr<Font> Default(FontStyle style = FontStyle::Regular);
  /// A chain of the given files, first one first; files that cannot be opened are skipped.
  static std::shared_ptr<Font> Create(std::vector<FontSource> chain);
  /// A font file found by name in the system font folders; empty when there is none.
  static std::string FindFontFile(std::string_view fileName);

  explicit Font(std::vector<FontSource> chain);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  int FaceCount() const;
  const FontSource& Source(int face) const;
  /// Loads the face if needed; false when its file cannot be read.
  bool FaceAvailable(int face) const;
  /// The first face holding `codepoint`, trying `preferred` first; -1 when none has it.
  int FaceFor(char32_t codepoint, int preferred = -1) const;
  bool HasGlyph(char32_t codepoint) const { return FaceFor(codepoint) >= 0; }
  /// The glyph index of `codepoint` in `face`; 0 (the missing-glyph box) when absent.
  std::uint32_t GlyphIndex(int face, char32_t codepoint) const;
  FontMetrics Metrics(float pixelSize) const;

  /// Shapes `length` code points from `start` of `text` with `face`; the rest of `text`
  /// is context (Arabic joining across run edges). Appends glyphs in visual order.
  void Shape(int face, const char32_t* text, int textLength, int start, int length, bool rightToLeft,
             std::uint32_t scriptTag, std::string_view language, float pixelSize, std::vector<RawGlyph>& out) const;

  /// The atlas image of a glyph at a whole pixel size, rasterised on first use.
  const AtlasGlyph& Glyph(int face, std::uint32_t glyph, int pixelSize);
  GlyphAtlas& Atlas();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
