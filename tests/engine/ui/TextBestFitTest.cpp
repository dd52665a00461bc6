// Best fit, the captions' way of sizing text: words are never split across lines, a text
// that fits no size of its range shrinks further instead of being cut, Japanese and Thai
// shrink before they break between letters or syllables.
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

class TextBestFitTest : public UiTest {};

TEST_F(TextBestFitTest, AWordWiderThanTheBoxStaysWholeWhenWordsMayNotBreak) {
  TextSettings s;
  s.pixelSize = 30.0f;
  s.box = {120.0f, 0.0f};
  Font& font = *Font::Default(FontStyle::Bold);
  const std::string text = "Autoexplosionen an";
  const TextLayout broken = TextLayout::Build(font, text, s);
  EXPECT_TRUE(broken.WordBroken());
  EXPECT_GT(broken.Lines()[0].end, 0);
  EXPECT_LT(broken.Lines()[0].end, 15);  // ends inside the long word

  s.breakWords = false;
  const TextLayout whole = TextLayout::Build(font, text, s);
  EXPECT_FALSE(whole.WordBroken());
  EXPECT_FALSE(whole.Fits());
  ASSERT_EQ(whole.Lines().size(), 2u);
  EXPECT_EQ(whole.Lines()[0].end, 16);  // the long word and its space, then "an"
  EXPECT_GT(whole.Lines()[0].width, 120.0f);
  EXPECT_LE(whole.Lines()[1].width, 120.0f);
}

TEST_F(TextBestFitTest, CaptionsFitTheirBoxWithWordsWhole) {
  struct Case {
    const char* text;
    Vec2 box;
    float minSize, maxSize;
    int lines;          // lines drawn
    bool belowMinimum;  // no size of the range fits: shrunk further
  };
  const Case cases[] = {
      {"Restart", {260, 90}, 20, 40, 1, false},
      {"Επανεκκίνηση", {260, 90}, 20, 40, 1, false},      // was split "Επανεκκίνη/ση"
      {"Autoexplosionen", {220, 90}, 20, 34, 1, false},   // was split "Autoexplosi/onen"
      {"Car blasts", {120, 90}, 18, 34, 2, false},         // two words, two lines
      {"Εκρήξεις αυτοκινήτων", {220, 90}, 18, 34, 2, false},
      {"Autoexplosionen", {90, 40}, 24, 34, 1, true},      // too long even at 24
      {"Sprengstoffe Geländewerkzeuge", {100, 30}, 20, 30, 2, true},
      {"เริ่มใหม่", {150, 90}, 20, 40, 1, false},           // Thai on one line, shrunk
      {"เครื่องมือพื้นดิน", {110, 90}, 20, 30, 2, false},   // no size holds it on one: syllables
      {"モンスター", {100, 70}, 16, 24, 1, false},          // was split "モンス/ター"
      {"クラスター爆弾", {142, 50}, 13, 26, 1, false},
  };
  Canvas& canvas = MakeCanvas();
  for (const Case& c : cases) {
    auto& text = MakeRect("Caption", canvas, c.box).gameObject().AddComponent<Text>();
    text.text = c.text;
    text.fontStyle = FontStyle::Bold;
    text.alignment = TextAnchor::MiddleCenter;
    text.bestFit = true;
    text.minSize = c.minSize;
    text.maxSize = c.maxSize;
    UiMesh mesh;
    const UiRect rect{{0, 0}, c.box};
    text.PopulateMesh(mesh, rect, Color::White(), 1.0f);
    const TextLayout& layout = text.CurrentLayout();
    EXPECT_TRUE(layout.Fits()) << c.text;
    EXPECT_FALSE(layout.WordBroken()) << c.text;
    EXPECT_EQ(layout.Lines().size(), static_cast<size_t>(c.lines)) << c.text;
    EXPECT_EQ(text.ResolvedFontSize() < c.minSize, c.belowMinimum) << c.text << " at " << text.ResolvedFontSize();
    EXPECT_LE(text.ResolvedFontSize(), c.maxSize) << c.text;
    // Every glyph drawn inside the box (a pixel of anti-aliasing aside).
    ASSERT_FALSE(mesh.vertices.empty()) << c.text;
    for (const OverlayVertex& v : mesh.vertices) {
      EXPECT_GE(v.position.x, -1.0f) << c.text;
      EXPECT_LE(v.position.x, c.box.x + 1.0f) << c.text;
    }
    // The size found is the largest: one pixel more no longer fits.
    if (text.ResolvedFontSize() < c.maxSize) {
      TextSettings s;
      s.pixelSize = text.ResolvedFontSize() + 1.0f;
      s.box = c.box;
      s.breakWords = false;
      s.unspacedBreaks = c.lines > 1;
      EXPECT_FALSE(TextLayout::Build(text.UsedFont(), c.text, s).Fits()) << c.text;
    }
  }
}

TEST_F(TextBestFitTest, ThaiPrefersShrinkingToBreakingBetweenSyllables) {
  const std::string thai = "เริ่มใหม่";
  TextSettings s;
  s.pixelSize = 40.0f;
  s.box = {90.0f, 0.0f};
  Font& font = *Font::Default(FontStyle::Bold);
  // At the largest size the plain layout breaks it between its two syllables.
  ASSERT_GT(TextLayout::Build(font, thai, s).Lines().size(), 1u);
  s.unspacedBreaks = false;
  s.breakWords = false;
  const TextLayout oneLine = TextLayout::Build(font, thai, s);
  EXPECT_EQ(oneLine.Lines().size(), 1u);
  EXPECT_FALSE(oneLine.Fits());

  Canvas& canvas = MakeCanvas();
  auto& text = MakeRect("Caption", canvas, {90, 120}).gameObject().AddComponent<Text>();
  text.text = thai;
  text.fontStyle = FontStyle::Bold;
  text.bestFit = true;
  text.minSize = 16;
  text.maxSize = 40;
  UiMesh mesh;
  text.PopulateMesh(mesh, {{0, 0}, {90, 120}}, Color::White(), 1.0f);
  EXPECT_EQ(text.CurrentLayout().Lines().size(), 1u);
  EXPECT_TRUE(text.CurrentLayout().Fits());
  EXPECT_LT(text.ResolvedFontSize(), 40.0f);
  EXPECT_GE(text.ResolvedFontSize(), 16.0f);
}

}  // namespace
