#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/text/Font.h"

namespace engine {

/// Where text sits in its box.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

/// Paragraph direction: from the first strong letter, or forced.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

/// How to lay out one text.
struct TextSettings {
  float pixelSize = 14.0f;
  Vec2 box{0.0f};  // pixels; a width of zero never wraps
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  TextDirection direction = TextDirection::Auto;
  std::string language;  // BCP 47 tag given to shaping ("ja", "zh-Hans"); picks regional forms
  // A word wider than the box: broken at the last character that fits, or (off) kept whole
  // on a line of its own that then overflows the box, so that `Fits()` is false.
  bool breakWords = true;
  // Breaks inside text written without spaces, between CJK characters and between Thai
  // syllables; off, such text breaks at spaces only, as a caption that would rather shrink
  // than split "モンスター" or "เริ่มใหม่".
  bool unspacedBreaks = true;
};

/// A placed glyph: pen position on its baseline, pixels from the box's bottom-left, y up.
struct LaidGlyph {
  int face = 0;
  std::uint32_t glyph = 0;
  Vec2 position{0.0f};
  std::uint32_t cluster = 0;  // code point index in the whole text
  int line = 0;
};

/// One line: its code point range, left edge, baseline and width in pixels.
struct TextLine {
  int start = 0, end = 0;
  float x = 0.0f, baseline = 0.0f, width = 0.0f;
  bool rightToLeft = false;
};

/// Shaped, wrapped and aligned text. Paragraphs split at line feeds; each is ordered by
/// the bidirectional algorithm (FriBidi), split into runs of one direction, script and
/// font face, shaped (HarfBuzz), and broken into lines at spaces, between CJK
/// characters and between Thai syllables; a word longer than the box breaks anywhere
/// unless `TextSettings::breakWords` keeps it whole.
class TextLayout {
 public:
  static TextLayout Build(Font& font, std::string_view utf8, const TextSettings& settings);
  /// The text holds CJK or Thai letters, whose lines `unspacedBreaks` may break between letters.
  static bool HasUnspacedScript(std::string_view utf8);

  const std::vector<LaidGlyph>& Glyphs() const { return _glyphs; }
  const std::vector<TextLine>& Lines() const { return _lines; }
  /// Width of the widest line and height of all lines, pixels.
  Vec2 Size() const { return _size; }
  int CodepointCount() const { return _codepoints; }
  /// The first paragraph runs right to left.
  bool RightToLeft() const { return _rightToLeft; }
  /// Every line fits the box (a zero box side counts as unbounded).
  bool Fits() const { return _fits; }
  /// Some line ends inside a word, because the word alone is wider than the box.
  bool WordBroken() const { return _wordBroken; }
  float LineHeight() const { return _lineHeight; }

 private:
  std::vector<LaidGlyph> _glyphs;
  std::vector<TextLine> _lines;
  Vec2 _size{0.0f};
  int _codepoints = 0;
  bool _rightToLeft = false;
  bool _fits = true;
  bool _wordBroken = false;
  float _lineHeight = 0.0f;
};

}  // namespace engine
