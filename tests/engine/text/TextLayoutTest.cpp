/*
 * Lays out text with the default font and checks the shaping, direction, line breaks and placement
 * that result, then the UTF-8 conversion on its own. The layout tests share Lay, which builds a
 * layout at 24 pixels, and read back its glyphs and lines. Glyph clusters and line starts count
 * code points, not bytes, so the tests decode a text before they index into it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

// With width 0 the text is not wrapped, so the size of the result is its natural width; other
// tests use that to choose a box.
TextLayout Lay(const std::string& text, float width = 0.0f, TextAnchor alignment = TextAnchor::UpperLeft) {
  TextSettings s;
  s.pixelSize = 24.0f;
  s.box = {width, 0.0f};
  s.alignment = alignment;
  return TextLayout::Build(*Font::Default(), text, s);
}

// Returns the first glyph of the cluster. If there is none, the test is marked as failed and 0 is
// returned, so the caller's comparison still runs.
float XOfCluster(const TextLayout& layout, std::uint32_t cluster) {
  for (const LaidGlyph& g : layout.Glyphs())
    if (g.cluster == cluster) return g.position.x;
  ADD_FAILURE() << "no glyph for cluster " << cluster;
  return 0.0f;
}

TEST(TextLayoutTest, ArabicIsShapedAndRunsRightToLeft) {
  // "salam": lam followed by alef joins into one glyph.
  const std::string salam = "\u0633\u0644\u0627\u0645";
  const TextLayout layout = Lay(salam);
  EXPECT_TRUE(layout.RightToLeft());
  // Four letters but fewer glyphs, because two of them were joined.
  EXPECT_LT(layout.Glyphs().size(), static_cast<size_t>(layout.CodepointCount()));
  // The first letter read is the rightmost one.
  EXPECT_GT(XOfCluster(layout, 0), XOfCluster(layout, 3));

  // In a left-to-right sentence the Arabic word still reads right to left.
  const TextLayout mixed = Lay("Score " + salam);
  EXPECT_FALSE(mixed.RightToLeft());
  EXPECT_LT(XOfCluster(mixed, 0), XOfCluster(mixed, 6));  // Latin first, on the left
  // "Score " takes clusters 0 to 5, so the Arabic letters are 6 to 9, with the first letter read
  // at 6 and the last at 9.
  EXPECT_GT(XOfCluster(mixed, 6), XOfCluster(mixed, 9));
}

TEST(TextLayoutTest, EveryLanguageFindsItsGlyphsInTheChain) {
  const char* samples[] = {
      "Tiếng Việt có dấu",   "Mabuhay! Salamat po", "Ελληνικά γράμματα", "Русский язык",
      "עברית",               "العربية",            "ภาษาไทยสวยงาม",      "简体中文",
      "日本語のテキスト、カタカナ", "한국어 텍스트",        "Zażółć gęślą jaźń",  "Türkçe ğış",
  };
  Font& font = *Font::Default();
  for (const char* sample : samples) {
    const TextLayout layout = Lay(sample);
    ASSERT_FALSE(layout.Glyphs().empty()) << sample;
    // Glyph 0 is what a font uses for a character it lacks.
    for (const LaidGlyph& g : layout.Glyphs()) EXPECT_NE(g.glyph, 0u) << sample << " cluster " << g.cluster;
    for (char32_t c : Utf8::Decode(sample)) {
      if (c != U' ') {
        // A negative result means no face in the chain covers the character.
        EXPECT_GE(font.FaceFor(c), 0) << sample << " U+" << std::hex << static_cast<unsigned>(c);
      }
    }
  }
}

TEST(TextLayoutTest, LinesBreakAtSpacesBetweenCjkCharactersAndBetweenThaiSyllables) {
  const std::string english = "hello world again";
  const float helloWorld = Lay("hello world").Size().x;
  // The 2 pixels of slack keep rounding from breaking "hello world" itself. Its 11 characters and
  // the space put "again" at index 12.
  const TextLayout words = Lay(english, helloWorld + 2.0f);
  ASSERT_EQ(words.Lines().size(), 2u);
  EXPECT_EQ(words.Lines()[1].start, 12);  // "again" moved down whole

  struct Case {
    const char* text;
    float width;
  };
  const Case unspaced[] = {{"日本語のテキストを表示します", 100.0f}, {"ภาษาไทยเป็นภาษาที่สวยงามมาก", 100.0f}};
  for (const Case& c : unspaced) {
    const TextLayout layout = Lay(c.text, c.width);
    const std::u32string cps = Utf8::Decode(c.text);
    EXPECT_GE(layout.Lines().size(), 3u) << c.text;
    for (const TextLine& line : layout.Lines()) {
      EXPECT_LE(line.width, c.width + 0.5f) << c.text;
      // No line starts with a combining mark or follows a Thai leading vowel.
      const char32_t first = cps[static_cast<size_t>(line.start)];
      // 0x0E32 and 0x0E33 lie inside the range but are ordinary vowels that take up their own
      // space, so a line may start with them.
      EXPECT_FALSE(first >= 0x0E31 && first <= 0x0E3A && first != 0x0E32 && first != 0x0E33) << c.text;
      EXPECT_FALSE(first >= 0x0E47 && first <= 0x0E4E) << c.text;
      // The first line has no character before it, and index -1 would be out of bounds.
      if (line.start > 0) {
        // These vowels are written before the consonant they belong to, so a break after one would
        // split a syllable.
        const char32_t before = cps[static_cast<size_t>(line.start) - 1];
        EXPECT_FALSE(before >= 0x0E40 && before <= 0x0E44) << c.text;
      }
    }
  }
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  const float w = Lay("Hi").Size().x;
  TextSettings s;
  s.pixelSize = 24.0f;
  s.box = {200.0f, 100.0f};
  Font& font = *Font::Default();
  const TextAnchor anchors[] = {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight};
  // The free width is 200 - w: none of it, half of it or all of it goes to the left of the line.
  const float expectedX[] = {0.0f, (200.0f - w) * 0.5f, 200.0f - w};
  for (int i = 0; i < 3; ++i) {
    s.alignment = anchors[i];
    const TextLayout layout = TextLayout::Build(font, "Hi", s);
    ASSERT_EQ(layout.Lines().size(), 1u);
    EXPECT_NEAR(layout.Lines()[0].x, expectedX[i], 1e-3f);
    // The y axis points up from the bottom of the box, so the ascender is added to the baseline to
    // reach the top of the line.
    const float top = layout.Lines()[0].baseline + font.Metrics(24.0f).ascender;
    const float bottom = top - layout.LineHeight();
    // With a line height of 30, for example, the middle would be at 85, 50 and 15 in a box 100
    // high.
    const float expectedMiddle[] = {100.0f - layout.LineHeight() * 0.5f, 50.0f, layout.LineHeight() * 0.5f};
    EXPECT_NEAR((top + bottom) * 0.5f, expectedMiddle[i], 1e-3f);
  }
}

TEST(Utf8Test, BrokenSequencesBecomeReplacementCharacters) {
  // The hex escape ends at "z" because that is not a hex digit; a letter from a to f there would
  // be read as part of it.
  EXPECT_EQ(Utf8::Decode("a\xC3\xA9z"), U"a\u00E9z");
  // Each of the two leftover bytes gives its own replacement character, not one for the pair.
  EXPECT_EQ(Utf8::Decode("\xE2\x82"), U"\uFFFD\uFFFD");      // cut short
  EXPECT_EQ(Utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");      // overlong slash
  EXPECT_EQ(Utf8::Encode(U"\U0001F600x"), "\xF0\x9F\x98\x80x");
}

}  // namespace
