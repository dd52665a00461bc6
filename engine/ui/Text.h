#pragma once
#include <memory>
#include <string>

#include "engine/scene/Unshared.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Text drawn in its rectangle: shaped for every script the font chain covers,
/// right-to-left paragraphs ordered as they read. Sizes are canvas units; glyphs are
/// rasterised at the canvas's pixel size, so text stays sharp at any screen size.
/// With `bestFit` (for captions) lines break only between words and the size is the
/// largest whole size from `minSize` to `maxSize` at which all of the text fits the
/// rectangle; Japanese, Chinese and Thai, which have no spaces between words, are tried
/// first with breaks at spaces only, then with breaks between their letters. A text that
/// does not fit even at `minSize` is made smaller still, a pixel at a time, until it does:
/// it is never cut or split inside a word.
/// Texts do not catch the pointer unless `raycastTarget` is switched on.
class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // null: the default chain in `fontStyle`
  FontStyle fontStyle = FontStyle::Regular;
  float fontSize = 14.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 40.0f;
  float lineSpacing = 1.0f;
  TextDirection direction = TextDirection::Auto;
  std::string language;  // given to shaping; picks Japanese, Korean or Chinese glyph forms

  Text() { raycastTarget = false; }

  void Fields(FieldVisitor& v) override;
  void PopulateMesh(UiMesh& mesh, const UiRect& rect, const Color& vertexColor, float pixelsPerUnit) override;

  /// The font chain in use.
  Font& UsedFont() const;
  /// Size of the whole text without wrapping, and its height when wrapped in the
  /// current width, in canvas units.
  float PreferredWidth() const;
  float PreferredHeight() const;
  /// The layout last drawn (pixels), and the size best fit chose (below `minSize` only
  /// when the text fits no size in its range).
  const TextLayout& CurrentLayout() const { return _cache->layout; }
  float ResolvedFontSize() const { return _cache->resolvedSize; }

  /// Lays the text out as it would be drawn in `rect` at `pixelsPerUnit`.
  const TextLayout& Layout(const UiRect& rect, float pixelsPerUnit);

 private:
  struct Cache {
    std::string text;
    const Font* font = nullptr;
    float pixelsPerUnit = 0.0f, fontSize = 0.0f, lineSpacing = 0.0f, minSize = 0.0f, maxSize = 0.0f;
    Vec2 box{-1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    TextDirection direction = TextDirection::Auto;
    std::string language;
    bool wrap = false, bestFit = false, valid = false;
    TextLayout layout;
    float resolvedSize = 0.0f;
    // Preferred sizes, kept for layout groups that ask every frame.
    std::string preferredText;
    float preferredSize = -1.0f, preferredPixels = 0.0f, preferredWidth = 0.0f;
    std::string heightText;
    float heightSize = -1.0f, heightPixels = 0.0f, heightForWidth = -1.0f, preferredHeight = 0.0f;
  };
  float PixelsPerUnit() const;
  TextSettings Settings(const Vec2& boxPixels, float size, float pixelsPerUnit) const;
  mutable Unshared<Cache> _cache;
};

}  // namespace engine
