/*
 * Checks how containers place and size their children and how text picks a font size for its box.
 * The column and grid tests build a small tree, run one frame so that layout takes effect, and
 * compare screen rectangles with sums of padding, spacing and sizes. The text tests skip the
 * frame: they call PopulateMesh with a rectangle and then ask the text for the size and line
 * layout that call produced.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

class LayoutGroupTest : public UiTest {};

TEST_F(LayoutGroupTest, AColumnStacksChildrenAndTheFitterSizesItsParent) {
  Canvas& canvas = MakeCanvas();
  RectTransform& column = MakeRect("Column", canvas, {200, 10});
  // The pivot on the top edge keeps that edge at y 550 while the fitter changes the height, so the
  // rows can be checked from a fixed line.
  column.pivot = {0.5f, 1.0f};
  column.anchoredPosition = {0, 250};  // top edge at y = 550
  auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
  // Left, right, top, bottom: the uneven last two values show up in the position of the first row
  // and in the total height.
  group.padding = {10, 10, 5, 15};
  group.spacing = 4;
  group.childAlignment = TextAnchor::UpperCenter;
  column.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* rows[3];
  const float heights[3] = {30, 40, 50};
  for (int i = 0; i < 3; ++i) rows[i] = &MakeRect("Row", column, {100, heights[i]});
  rows[2]->gameObject().AddComponent<LayoutElement>().preferredHeight = 20;  // ignored: the group does not control height
  rows[1]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;

  Frames(1);
  // Height: padding 5 + 15, rows 30 and 50 (row 1 is left out), one gap of 4.
  EXPECT_NEAR(column.Rect().Height(), 5 + 30 + 4 + 50 + 15, 1e-3f);
  const UiRect first = rows[0]->ScreenRect(), third = rows[2]->ScreenRect();
  EXPECT_NEAR(first.max.y, 550 - 5, 1e-3f);
  EXPECT_NEAR(third.max.y, first.min.y - 4, 1e-3f);
  EXPECT_NEAR(first.Center().x, 400, 1e-3f);  // centred between the paddings
  EXPECT_NEAR(third.Height(), 50, 1e-3f);
}

TEST_F(LayoutGroupTest, AGridWrapsCellsToTheWidth) {
  Canvas& canvas = MakeCanvas();
  RectTransform& box = MakeRect("Grid", canvas, {350, 400});
  auto& grid = box.gameObject().AddComponent<GridLayoutGroup>();
  // Three cells need 3 * 100 + 2 * 10 = 320 of the 350 units and four would need 430, so a row
  // holds three.
  grid.cellSize = {100, 50};
  grid.spacing = {10, 20};
  std::vector<RectTransform*> cells;
  // Cells start at 1 by 1, so a final width of 100 must come from the grid.
  for (int i = 0; i < 7; ++i) cells.push_back(&MakeRect("Cell", box, {1, 1}));
  Frames(1);
  EXPECT_EQ(grid.Columns(7, 350), 3);
  const UiRect boxRect = box.ScreenRect();
  EXPECT_NEAR(cells[0]->ScreenRect().min.x, boxRect.min.x, 1e-3f);
  EXPECT_NEAR(cells[0]->ScreenRect().max.y, boxRect.max.y, 1e-3f);
  // Two steps of 100 + 10 to the right; cell 3 opens the second row, one step of 50 + 20 = 70
  // down.
  EXPECT_NEAR(cells[2]->ScreenRect().min.x, boxRect.min.x + 220, 1e-3f);
  EXPECT_NEAR(cells[3]->ScreenRect().max.y, boxRect.max.y - 70, 1e-3f);
  EXPECT_NEAR(cells[6]->ScreenRect().Width(), 100, 1e-3f);
}

TEST_F(LayoutGroupTest, BestFitShrinksTextUntilItFits) {
  Canvas& canvas = MakeCanvas();
  auto& text = MakeRect("Label", canvas, {300, 60}).gameObject().AddComponent<Text>();
  text.text = "A rather long sentence that will not fit at the largest size";
  text.bestFit = true;
  text.minSize = 8;
  text.maxSize = 60;
  UiMesh mesh;
  text.PopulateMesh(mesh, {{0, 0}, {300, 60}}, Color::White(), 1.0f);
  const float chosen = text.ResolvedFontSize();
  // Strictly between the limits, so the size comes from a search and not from stopping at either
  // end.
  EXPECT_GT(chosen, 8.0f);
  EXPECT_LT(chosen, 60.0f);
  EXPECT_TRUE(text.CurrentLayout().Fits());
  EXPECT_EQ(mesh.texture, text.UsedFont().Atlas().GetTexture());
  EXPECT_FALSE(mesh.vertices.empty());
  for (const OverlayVertex& v : mesh.vertices) {
    // Glyph quads may pass the 60-unit box by up to 2 units at the top and bottom.
    EXPECT_GE(v.position.y, -2.0f);
    EXPECT_LE(v.position.y, 62.0f);
  }
  // One size up no longer fits.
  text.bestFit = false;
  // Best fit is switched off first so that the fixed size is the one used. Failing at one more
  // shows that the chosen size is close to the largest that fits, not merely small enough.
  text.fontSize = chosen + 1.0f;
  text.PopulateMesh(mesh, {{0, 0}, {300, 60}}, Color::White(), 1.0f);
  EXPECT_FALSE(text.CurrentLayout().Fits());
}

TEST_F(LayoutGroupTest, BestFitShrinksRatherThanSplitAWord) {
  Canvas& canvas = MakeCanvas();
  // Two lines of room: at the largest size the long word would have to break inside itself.
  auto& text = MakeRect("Label", canvas, {120, 80}).gameObject().AddComponent<Text>();
  text.text = "Взрывчатка";
  text.fontStyle = engine::FontStyle::Bold;
  text.bestFit = true;
  text.minSize = 10;
  text.maxSize = 22;
  UiMesh mesh;
  text.PopulateMesh(mesh, {{0, 0}, {120, 80}}, Color::White(), 1.0f);
  EXPECT_FALSE(text.CurrentLayout().WordBroken());
  // The box has height for a second line, so a split word could pass a height check alone. One
  // unbroken line shows that the size was reduced for the width.
  EXPECT_EQ(text.CurrentLayout().Lines().size(), 1u);
  EXPECT_LT(text.ResolvedFontSize(), 22.0f);
  // At the largest size the word alone is wider than the box and is split.
  text.bestFit = false;
  text.fontSize = 22;
  text.PopulateMesh(mesh, {{0, 0}, {120, 80}}, Color::White(), 1.0f);
  EXPECT_TRUE(text.CurrentLayout().WordBroken());
  // Breaking between words is no split.
  text.text = "Car blasts";
  text.fontSize = 30;
  text.PopulateMesh(mesh, {{0, 0}, {120, 80}}, Color::White(), 1.0f);
  // More than one line proves that the text did wrap, so the next check really tests a break at
  // the space.
  EXPECT_GT(text.CurrentLayout().Lines().size(), 1u);
  EXPECT_FALSE(text.CurrentLayout().WordBroken());
}

}  // namespace
