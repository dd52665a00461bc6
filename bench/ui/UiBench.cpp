// Interface costs: one layout pass over a menu-sized tree, and shaping a long paragraph.
#include <string>
#include <vector>

#include "bench/Bench.h"
#include "engine/render/Overlay.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// Builds a throwaway UI tree in the active scene, times it through two entry points, then measures
// text shaping, which needs no scene at all. The Clear calls before and after the tree keep
// earlier objects out of these numbers and these 500 cells out of whatever runs next.
void UiGroup() {
  using namespace engine;
  Scene& world = SceneManager::Active();
  world.Clear(false);
  // A fixed screen size keeps the layout work comparable from one run to the next.
  Canvas::SetScreenSize(1920, 1080);

  // 50 rows of 10 buttons-to-be, each row laid out by a group inside a column group.
  GameObject& root = world.CreateObject("Canvas");
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  auto& columnRect = world.CreateObject("Column", &root.transform()).AddComponent<RectTransform>();
  columnRect.Stretch();
  auto& column = columnRect.gameObject().AddComponent<VerticalLayoutGroup>();
  column.spacing = 2;
  column.childControlWidth = column.childForceExpandWidth = true;
  for (int r = 0; r < 50; ++r) {
    GameObject& row = world.CreateObject("Row", &columnRect.transform());
    row.AddComponent<RectTransform>().sizeDelta = {1920, 20};
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.spacing = 4;
    h.childControlWidth = h.childForceExpandWidth = true;
    for (int c = 0; c < 10; ++c) {
      GameObject& cell = world.CreateObject("Cell", &row.transform());
      cell.AddComponent<RectTransform>().sizeDelta = {80, 18};
      cell.AddComponent<Image>().color = Color(0.2f, 0.4f, 0.8f);
    }
  }
  // Lives outside the timed lambda, so constructing and freeing the vector is not part of the
  // measurement.
  std::vector<UiDrawItem> items;
  // An odd number of runs gives the median one middle sample, so a single slow run cannot shift
  // the result much.
  bench::Report("ui", "layout_500_elements_us", bench::MedianMicros(101, [&] { UiModule::Collect(items, true); }),
                "us");
  // Clearing inside the lambda makes each run draw into an empty overlay; otherwise the quads of
  // 101 runs would pile up. The cost of the clear is therefore part of this figure.
  bench::Report("ui", "draw_500_elements_us", bench::MedianMicros(101, [&] {
                  Overlay::Clear();
                  UiModule::Draw();
                }),
                "us");
  Overlay::Clear();
  world.Clear(false);

  // About 1000 glyphs of wrapped prose; the font's faces are loaded before timing.
  std::string prose;
  while (prose.size() < 1000) prose += "The city shakes as the meteor lands, and every tower tumbles down. ";
  // The sentence is 67 characters long, so the loop stops at 15 copies (1005) and this trims the
  // text to exactly 1000. It is plain ASCII, so the cut cannot split a character.
  prose.resize(1000);
  Font& font = *Font::Default();
  TextSettings s;
  s.pixelSize = 28.0f;
  s.box = {900.0f, 0.0f};
  // Written by every timed run through the reference capture; the count left by the last one
  // scales the result below.
  size_t glyphs = 0;
  const double us = bench::MedianMicros(51, [&] { glyphs = TextLayout::Build(font, prose, s).Glyphs().size(); });
  // Normalises to 1000 glyphs, because the glyph count need not equal the character count: 120 us
  // for 800 glyphs is reported as 150. The lower bound of 1 avoids a division by zero when nothing
  // was shaped.
  bench::Report("ui", "text_shape_1000_glyphs_us", us * 1000.0 / static_cast<double>(std::max<size_t>(glyphs, 1)),
                "us");
}

}  // namespace

BENCH_GROUP("ui", UiGroup);
