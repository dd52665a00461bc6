/*
 * Builds an opening button on the canvas and a window with a grid of language choices, hidden
 * until that button is pressed. KeyedButton makes each button here and ties its caption to a table
 * key, so that the text follows the language. BuildLanguageWindow works out the grid from the
 * screen size, then gives each choice one component holding its language and another that colours
 * it. The opening and closing buttons share a reference to the window and only switch it on and
 * off, so nothing is rebuilt on opening.
 */
#include "content/scenes/LanguageWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes/ScreenWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/Language.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Localisation/UIButtonLocalisation.h"
#include "game/framework/Localisation/UILanguageSelection.h"
#include "game/framework/Localisation/UILocalisedText.h"

namespace {

using engine::Color;
using engine::Vec2;
using Orvane::Localisation::TextTable;
using Orvane::Localisation::UILocalisedText;

/// Buttons a row on a wide screen; fewer where they would not fit across.
constexpr int MaxColumns = 5;
// In canvas units. The column count, the panel size and the button positions all derive from this
// size and Gap, so a change to either lays the whole grid out anew.
constexpr Vec2 LanguageButtonSize{270.0f, 96.0f};
constexpr Vec2 Gap{24.0f, 18.0f};
const Color LanguageColour = Color::FromHex(0x4C6A85);
/// The current language's button, in the menu's Play orange.
const Color SelectedColour = Color::FromHex(0xE8743B);

/// A coloured button whose caption is the text of `key`, fitted to the button.
engine::Button& KeyedButton(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                            const std::string& key, const Color& colour, Vec2 anchor, Vec2 size, Vec2 position) {
  engine::GameObject& go = UiBuild::Rect(scene, name, parent, anchor, size, position);
  go.AddComponent<engine::Image>().color = colour;
  auto& button = go.AddComponent<engine::Button>();
  engine::Text& caption =
      UiBuild::Label(scene, name + "Caption", go.transform(), TextTable::Get(key), size.y * 0.42f, {0.5f, 0.5f}, size);
  // Stretched, the caption takes its size from the button's rectangle, and a negative sizeDelta
  // becomes an inset: a 270 by 96 button leaves 250 by 88 for the text.
  auto* rect = caption.gameObject().GetComponent<engine::RectTransform>();
  rect->Stretch();
  rect->sizeDelta = {-20.0f, -8.0f};  // a margin inside the button
  caption.bestFit = true;
  caption.maxSize = size.y * 0.42f;
  caption.minSize = 16.0f;
  caption.wrap = false;
  UILocalisedText::Attach(caption, key);
  return button;
}

}  // namespace

void BuildLanguageWindow(engine::Scene& scene, engine::Transform& canvas) {
  engine::Button& open = KeyedButton(scene, "LanguageButton", canvas, "Language", Color::FromHex(0x3D7EA6), {1.0f, 0.0f},
                                     {300.0f, 90.0f}, {-40.0f, 40.0f});

  // A dark veil over the whole screen keeps the menu behind from catching presses.
  engine::GameObject& window = scene.CreateObject("LanguageWindow", &canvas);
  window.AddComponent<engine::RectTransform>().Stretch();
  window.AddComponent<engine::Image>().color = Color(0.02f, 0.04f, 0.08f, 0.6f);

  // The canvas's width in units for this screen (the canvas matches width and height
  // halfway), so an upright screen gets as many columns as fit across it.
  const float w = static_cast<float>(std::max(engine::Device::ScreenWidth(), 1));
  const float h = static_cast<float>(std::max(engine::Device::ScreenHeight(), 1));
  const float canvasWidth = w / std::sqrt((w / 1920.0f) * (h / 1080.0f));
  // A 1920 by 1080 screen is 1920 units wide and has room for 6 columns, cut to 5; 1080 by 1920 is
  // 1080 wide and gets 3. Gap.x is added because the last column has no gap after it. The lower
  // bound of 2 also keeps the divisions by Columns away from zero.
  const int Columns = std::clamp(static_cast<int>((canvasWidth - 140.0f + Gap.x) / (LanguageButtonSize.x + Gap.x)), 2,
                                 MaxColumns);
  // Rounds up, so that a part-filled last row still gets its height: 11 buttons in 5 columns would
  // take 3 rows.
  const int rows = (Orvane::Localisation::LanguageCount + Columns - 1) / Columns;
  const Vec2 grid{Columns * LanguageButtonSize.x + (Columns - 1) * Gap.x, rows * LanguageButtonSize.y + (rows - 1) * Gap.y};
  const Vec2 panelSize{grid.x + 100.0f, grid.y + 300.0f};
  engine::GameObject& panel = UiBuild::Rect(scene, "LanguagePanel", window.transform(), {0.5f, 0.5f}, panelSize);
  ScreenWindow::Backing(panel);

  engine::Text& title = UiBuild::Label(scene, "LanguageTitle", panel.transform(), TextTable::Get("Language"), 64.0f,
                                       {0.5f, 1.0f}, {panelSize.x - 80.0f, 110.0f}, {0.0f, -20.0f});
  title.color = Color::FromHex(0xFFF4D6);
  UILocalisedText::Attach(title, "Language");

  const float left = -grid.x * 0.5f + LanguageButtonSize.x * 0.5f;
  // The extra 10 lifts the grid above the panel's middle. Of the 300 units the panel has beyond
  // the grid's height, 140 lie above it for the title and 160 below for the close button.
  const float top = grid.y * 0.5f - LanguageButtonSize.y * 0.5f + 10.0f;
  int i = 0;
  for (const Orvane::Localisation::Language language : Orvane::Localisation::AllLanguages()) {
    const std::string name(Orvane::Localisation::LanguageName(language));
    // Both divisions are on whole numbers: with 5 columns, i = 7 is column 2 of row 1, which is x
    // = -588 + 2 * 294 = 0 and y = top - 114.
    const Vec2 at{left + static_cast<float>(i % Columns) * (LanguageButtonSize.x + Gap.x),
                  top - static_cast<float>(i / Columns) * (LanguageButtonSize.y + Gap.y)};
    engine::Button& button = KeyedButton(scene, "Language" + name, panel.transform(), name, LanguageColour,
                                         {0.5f, 0.5f}, LanguageButtonSize, at);
    button.gameObject().AddComponent<Orvane::Localisation::UIButtonLocalisation>().selectedLanguage = language;
    auto& selection = button.gameObject().AddComponent<Orvane::Localisation::UILanguageSelection>();
    selection.normalColour = LanguageColour;
    selection.selectedColour = SelectedColour;
    // Refresh comes after both colours are set, so that it does not work from unset ones.
    selection.Refresh();
    ++i;
  }

  engine::Button& close = KeyedButton(scene, "LanguageCloseButton", panel.transform(), "Close", Color::FromHex(0x5B6770),
                                      {0.5f, 0.0f}, {320.0f, 96.0f}, {0.0f, 36.0f});

  // The listeners outlive this function, so they copy a Ref instead of capturing the local
  // reference, and test it before each use.
  engine::Ref<engine::GameObject> shown(&window);
  open.onClick.AddListener([shown] {
    if (shown) shown->SetActive(true);
  });
  close.onClick.AddListener([shown] {
    if (shown) shown->SetActive(false);
  });
  // Closed at the start, once everything inside is built. The opening button is a child of the
  // canvas, not of the window, so it stays on.
  window.SetActive(false);
}
