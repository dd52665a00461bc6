#include "engine/text/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Breakable spaces; the no-break space is left out on purpose.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000' || (c >= 0x2002 && c <= 0x200A); }

bool IsMark(char32_t c) {
  const auto cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
  return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
         cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || c == U'\u200D' || (c >= 0xFE00 && c <= 0xFE0F);
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x31FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters a line may not start with, and ones it may not end with (line-breaking
// courtesy in Chinese and Japanese, and closing punctuation everywhere).
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view Set =
      U"、。，．・：；？！ー）」』】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜…‥,.!?:;)]}%'\"”’";
  return Set.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view Set = U"（「『【〔〈《([{“‘";
  return Set.find(c) != std::u32string_view::npos;
}

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
bool ThaiLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }
bool ThaiConsonant(char32_t c) { return c >= 0x0E01 && c <= 0x0E2E; }
bool ThaiCarriesVowel(char32_t c) { return (c >= 0x0E30 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }

/// A line may break between p[i-1] and p[i].
bool CanBreakBefore(const std::u32string& p, size_t i, bool unspaced) {
  const char32_t a = p[i - 1], b = p[i];
  if (IsMark(b) || IsSpace(b)) return false;
  if (IsSpace(a)) return true;
  if (NoBreakBefore(b) || NoBreakAfter(a)) return false;
  if (IsCjk(a) || IsCjk(b)) return unspaced;
  // Thai is written without spaces between words: break where a syllable starts, before
  // a leading vowel or before a consonant that carries a vowel or tone mark (a bare
  // consonant is more likely the end of the syllable before it).
  if (IsThai(a) && IsThai(b)) {
    if (!unspaced || ThaiLeadingVowel(a)) return false;
    if (ThaiLeadingVowel(b)) return true;
    return ThaiConsonant(b) && i + 1 < p.size() && ThaiCarriesVowel(p[i + 1]);
  }
  if (a == U'-' || a == U'\u2010' || a == U'/') return true;
  return false;
}

struct Item {
  int start, end;  // code points within the paragraph
  int level;
  hb_script_t script;
  int face;
};

struct Run {
  int level;
  int face;
  std::vector<RawGlyph> glyphs;
};

hb_script_t ScriptOf(char32_t c) { return hb_unicode_script(hb_unicode_funcs_get_default(), c); }
bool IsWeakScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

/// A line waiting to be placed: its runs in visual order and what is known of it.
struct PendingLine {
  std::vector<Run> runs;
  TextLine info;
};

/// The paragraph's bidirectional embedding levels (rule P2/P3 for the base direction); sets
/// `rightToLeft` to the paragraph's direction.
std::vector<FriBidiLevel> BidiLevels(const std::u32string& para, TextDirection direction, bool& rightToLeft) {
  const int n = static_cast<int>(para.size());
  std::vector<FriBidiCharType> types(static_cast<size_t>(n));
  std::vector<FriBidiBracketType> brackets(static_cast<size_t>(n));
  std::vector<FriBidiLevel> levels(static_cast<size_t>(n), 0);
  FriBidiParType base = direction == TextDirection::RightToLeft  ? FRIBIDI_PAR_RTL
                        : direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                  : FRIBIDI_PAR_ON;
  if (n > 0) {
    const auto* chars = reinterpret_cast<const FriBidiChar*>(para.data());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0)
      std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
  }
  rightToLeft = FRIBIDI_IS_RTL(base);
  return levels;
}

/// The script of each code point: neutral ones take the script before them, and leading
/// neutral ones the script of the first letter after them.
std::vector<hb_script_t> ParagraphScripts(const std::u32string& para) {
  const int n = static_cast<int>(para.size());
  std::vector<hb_script_t> scripts(static_cast<size_t>(n), HB_SCRIPT_COMMON);
  hb_script_t last = HB_SCRIPT_COMMON;
  for (int i = 0; i < n; ++i) {
    const hb_script_t sc = ScriptOf(para[static_cast<size_t>(i)]);
    if (!IsWeakScript(sc)) last = sc;
    scripts[static_cast<size_t>(i)] = IsWeakScript(sc) ? last : sc;
  }
  for (int i = 0; i < n && IsWeakScript(scripts[static_cast<size_t>(i)]); ++i) {
    int j = i;
    while (j < n && IsWeakScript(scripts[static_cast<size_t>(j)])) ++j;
    const hb_script_t fill = j < n ? scripts[static_cast<size_t>(j)] : HB_SCRIPT_LATIN;
    for (int k = i; k < j; ++k) scripts[static_cast<size_t>(k)] = fill;
    break;
  }
  return scripts;
}

/// Runs of one level, script and face.
std::vector<Item> Itemise(Font& font, const std::u32string& para, const std::vector<FriBidiLevel>& levels,
                          const std::vector<hb_script_t>& scripts) {
  const int n = static_cast<int>(para.size());
  std::vector<Item> items;
  int prevFace = -1;
  for (int i = 0; i < n; ++i) {
    const char32_t c = para[static_cast<size_t>(i)];
    const bool weak = IsWeakScript(ScriptOf(c)) || IsMark(c);
    int face = font.FaceFor(c, weak ? prevFace : -1);
    if (face < 0) face = prevFace >= 0 ? prevFace : 0;
    prevFace = face;
    const int level = levels[static_cast<size_t>(i)];
    const hb_script_t sc = scripts[static_cast<size_t>(i)];
    if (!items.empty() && items.back().level == level && items.back().script == sc && items.back().face == face)
      items.back().end = i + 1;
    else
      items.push_back({i, i + 1, level, sc, face});
  }
  return items;
}

/// Advances per code point, from shaping the whole paragraph.
std::vector<float> Advances(Font& font, const std::u32string& para, const std::vector<Item>& items,
                            std::string_view language, float px) {
  const int n = static_cast<int>(para.size());
  std::vector<float> advance(static_cast<size_t>(n), 0.0f);
  std::vector<RawGlyph> shaped;
  for (const Item& it : items) {
    shaped.clear();
    font.Shape(it.face, para.data(), n, it.start, it.end - it.start, (it.level & 1) != 0, it.script, language, px,
               shaped);
    for (const RawGlyph& g : shaped)
      if (g.cluster < static_cast<std::uint32_t>(n)) advance[g.cluster] += g.advance;
  }
  return advance;
}

/// Greedy line filling: the [start, end) code points of each line, breaking at the last
/// break opportunity before the line outgrows `boxWidth` (no limit without wrapping).
/// `wordBroken` is set when a line had to end inside a word (no break opportunity fitted);
/// without `breakWords` such a word stays whole and its line runs past the box.
std::vector<std::pair<int, int>> FillLines(const std::u32string& para, const std::vector<float>& advance, bool wrapping,
                                           float boxWidth, const TextSettings& s, bool& wordBroken) {
  const int n = static_cast<int>(para.size());
  std::vector<std::pair<int, int>> ranges;
  int lineStart = 0, lastBreak = -1;
  float width = 0.0f;
  for (int i = 0; i < n; ++i) {
    if (i > lineStart && CanBreakBefore(para, static_cast<size_t>(i), s.unspacedBreaks)) lastBreak = i;
    const float w = advance[static_cast<size_t>(i)];
    if (wrapping && i > lineStart && !IsSpace(para[static_cast<size_t>(i)]) && !IsMark(para[static_cast<size_t>(i)]) &&
        width + w > boxWidth + 0.01f) {
      if (lastBreak <= lineStart && !s.breakWords) {
        // The word runs on past the edge; the line ends at the next opportunity.
        width += w;
        continue;
      }
      const int end = lastBreak > lineStart ? lastBreak : i;
      if (lastBreak <= lineStart) wordBroken = true;
      ranges.emplace_back(lineStart, end);
      lineStart = end;
      lastBreak = -1;
      width = 0.0f;
      for (int k = end; k < i; ++k) width += advance[static_cast<size_t>(k)];
    }
    width += w;
  }
  ranges.emplace_back(lineStart, n);
  return ranges;
}

/// Rule L2: from the highest level down to the lowest odd one, reverse every stretch of
/// runs at that level or above.
void ReorderRuns(std::vector<Run>& runs) {
  int maxLevel = 0, minOdd = 255;
  for (const Run& r : runs) {
    const int lv = r.level;
    maxLevel = std::max(maxLevel, lv);
    if (lv & 1) minOdd = std::min(minOdd, lv);
  }
  for (int lv = maxLevel; lv >= minOdd && lv > 0; --lv) {
    size_t i = 0;
    while (i < runs.size()) {
      if (runs[i].level < lv) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs.size() && runs[j].level >= lv) ++j;
      std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
      i = j;
    }
  }
}

/// The line [ls, le) of a paragraph starting at `paraStart` of the text, shaped again on
/// its own (trailing spaces left out) with its runs in visual order.
PendingLine ShapeLine(Font& font, const std::u32string& para, const std::vector<Item>& items, int ls, int le,
                      size_t paraStart, bool paraRtl, std::string_view language, float px) {
  const int n = static_cast<int>(para.size());
  int trimmed = le;
  while (trimmed > ls && IsSpace(para[static_cast<size_t>(trimmed - 1)])) --trimmed;
  PendingLine line;
  line.info.start = static_cast<int>(paraStart) + ls;
  line.info.end = static_cast<int>(paraStart) + le;
  line.info.rightToLeft = paraRtl;
  for (const Item& it : items) {
    const int a = std::max(it.start, ls), b = std::min(it.end, trimmed);
    if (a >= b) continue;
    Run run{it.level, it.face, {}};
    font.Shape(it.face, para.data(), n, a, b - a, (it.level & 1) != 0, it.script, language, px, run.glyphs);
    for (RawGlyph& g : run.glyphs) g.cluster += static_cast<std::uint32_t>(paraStart);
    line.runs.push_back(std::move(run));
  }
  ReorderRuns(line.runs);
  float w = 0.0f;
  for (const Run& r : line.runs)
    for (const RawGlyph& g : r.glyphs) w += g.advance;
  line.info.width = w;
  return line;
}

}  // namespace

bool TextLayout::HasUnspacedScript(std::string_view utf8) {
  const std::u32string text = Utf8::Decode(utf8);
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return IsCjk(c) || IsThai(c); });
}

TextLayout TextLayout::Build(Font& font, std::string_view utf8, const TextSettings& s) {
  TextLayout out;
  const std::u32string text = Utf8::Decode(utf8);
  out._codepoints = static_cast<int>(text.size());
  const float px = std::max(1.0f, s.pixelSize);
  const FontMetrics metrics = font.Metrics(px);
  out._lineHeight = metrics.LineHeight() * s.lineSpacing;
  const bool wrapping = s.wrap && s.box.x > 0.0f;

  // Paragraph by paragraph: levels, scripts and faces, the lines they fill, each line shaped.
  std::vector<PendingLine> lines;
  size_t paraStart = 0;
  bool firstParagraph = true;
  while (paraStart <= text.size()) {
    size_t paraEnd = text.find(U'\n', paraStart);
    if (paraEnd == std::u32string::npos) paraEnd = text.size();
    std::u32string para = text.substr(paraStart, paraEnd - paraStart);
    if (!para.empty() && para.back() == U'\r') para.pop_back();

    bool paraRtl = false;
    const std::vector<FriBidiLevel> levels = BidiLevels(para, s.direction, paraRtl);
    if (firstParagraph) out._rightToLeft = paraRtl;
    firstParagraph = false;
    const std::vector<Item> items = Itemise(font, para, levels, ParagraphScripts(para));
    const std::vector<float> advance = Advances(font, para, items, s.language, px);
    for (auto [ls, le] : FillLines(para, advance, wrapping, s.box.x, s, out._wordBroken))
      lines.push_back(ShapeLine(font, para, items, ls, le, paraStart, paraRtl, s.language, px));

    if (paraEnd >= text.size()) break;
    paraStart = paraEnd + 1;
  }

  // Placement.
  float widest = 0.0f;
  for (const auto& l : lines) widest = std::max(widest, l.info.width);
  const float boxW = s.box.x > 0.0f ? s.box.x : widest;
  const float height = out._lineHeight * static_cast<float>(lines.size());
  const int column = static_cast<int>(s.alignment) % 3;
  const int row = static_cast<int>(s.alignment) / 3;
  const float boxH = s.box.y > 0.0f ? s.box.y : height;
  const float top = row == 0 ? boxH : row == 1 ? (boxH + height) * 0.5f : height;
  for (size_t li = 0; li < lines.size(); ++li) {
    auto& l = lines[li];
    l.info.x = column == 0 ? 0.0f : column == 1 ? (boxW - l.info.width) * 0.5f : boxW - l.info.width;
    l.info.baseline = top - metrics.ascender - out._lineHeight * static_cast<float>(li);
    float pen = l.info.x;
    for (const Run& r : l.runs) {
      for (const RawGlyph& g : r.glyphs) {
        out._glyphs.push_back(
            {r.face, g.glyph, {pen + g.xOffset, l.info.baseline + g.yOffset}, g.cluster, static_cast<int>(li)});
        pen += g.advance;
      }
    }
    out._lines.push_back(l.info);
  }
  out._size = {widest, height};
  out._fits = (s.box.x <= 0.0f || widest <= s.box.x + 0.5f) && (s.box.y <= 0.0f || height <= s.box.y + 0.5f);
  return out;
}

}  // namespace engine
