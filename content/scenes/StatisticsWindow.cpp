/*
 * Builds the button that opens the statistics window, the window itself, and in it a list of five
 * rows, each with an icon, a caption and a value. The list carries the screen's behaviour, and
 * each row's item is stored in the matching field of that behaviour, which is how it reaches the
 * value texts. The button is made first and gets the window's tween at the end, once there is one.
 */
#include "content/scenes/StatisticsWindow.h"

#include <string>

#include "content/scenes/ScreenWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/UIRightToLeftMirror.h"
#include "game/framework/Statistics/UIStatistic.h"
#include "game/framework/Statistics/UIStatisticItem.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/framework/UI/UIButtonTriggerTween.h"

namespace {

using engine::Color;
using engine::Vec2;
using Orvane::Statistics::UIStatistic;
using Orvane::Statistics::UIStatisticItem;

// The pitch counts from one row's top to the next, so 120 - 104 leaves a gap of 16.
constexpr float RowHeight = 104.0f, RowPitch = 120.0f;

}  // namespace

void BuildStatisticsWindow(engine::Scene& scene, engine::Transform& canvas) {
  // Each row's caption key (also its object's name) and icon.
  const char* rows[][2] = {{"StatisticTimePlayed", "TimePlayed"},
                           {"StatisticCitiesDestroyed", "Cities"},
                           {"StatisticWeaponsFired", "Bomb"},
                           {"StatisticMonstersSummoned", "Monsters"},
                           {"StatisticCarsSmashed", "CarBlasts"}};
  auto& opener = ScreenWindow::OpenButton(scene, canvas, "StatisticsButton", "Statistics", "Statistics", {1.0f, 0.0f},
                                          {-40.0f, 150.0f});
  // Gives 150 + 600 + 30 = 780. The count of five is also written into the list's height and the
  // loop below, so a new row means changing all three along with both tables.
  const float height = 150.0f + RowPitch * 5.0f + 30.0f;
  ScreenWindow w = ScreenWindow::Build(scene, canvas, "StatisticsWindow", "Statistics", {1100.0f, height});
  engine::Transform& wt = w.window->transform();

  // The screen's behaviour sits on the list, which the window switches on only while open.
  engine::GameObject& list = UiBuild::Rect(scene, "StatisticsList", wt, {0.5f, 1.0f}, {w.size.x - 80.0f, RowPitch * 5.0f},
                                           {0.0f, -140.0f});
  auto& screen = list.AddComponent<UIStatistic>();
  // Must keep the order of `rows`: the loop pairs the two tables by index alone, and a swap would
  // show a counter under another's caption.
  engine::Ref<UIStatisticItem>* items[] = {&screen.timePlayedItem, &screen.citiesDestroyedItem, &screen.weaponsFiredItem,
                                           &screen.monstersSummonedItem, &screen.carsSmashedItem};
  for (int i = 0; i < 5; ++i) {
    // The width follows the size the built window reports, not the 1100 asked for. Rows hang from
    // the list's top, the last one (`i` = 4) at -480.
    engine::GameObject& row = UiBuild::Rect(scene, rows[i][0], list.transform(), {0.5f, 1.0f}, {w.size.x - 80.0f, RowHeight},
                                            {0.0f, -RowPitch * static_cast<float>(i)});
    auto& backing = row.AddComponent<engine::Image>();
    backing.sprite = engine::SpriteFactory::RoundedRect({120.0f, 104.0f}, 22.0f);
    backing.type = engine::Image::Type::Sliced;
    backing.color = Color::FromHex(i % 2 ? 0x22313F : 0x1B2733);
    backing.raycastTarget = false;
    auto& icon = UiBuild::Rect(scene, "Icon", row.transform(), {0.0f, 0.5f}, {76.0f, 76.0f}, {18.0f, 0.0f})
                     .AddComponent<engine::Image>();
    icon.sprite = UiBuild::Icon(rows[i][1]);
    icon.raycastTarget = false;
    // The size of 100 is only a filler, here and for the value, since `Place` lays both out
    // afterwards. They meet at 0.62 of the row's width, so the two fractions must change together.
    engine::Text& caption = ScreenWindow::KeyedLabel(scene, row.transform(), "Caption", rows[i][0], 40.0f, {0.5f, 0.5f},
                                                     Vec2{100.0f});
    caption.alignment = engine::TextAnchor::MiddleLeft;
    ScreenWindow::Place(*caption.gameObject().GetComponent<engine::RectTransform>(), {0.0f, 0.0f}, {0.62f, 1.0f},
                        {112.0f, 6.0f}, {0.0f, -6.0f});
    engine::Text& value = UiBuild::Label(scene, "Value", row.transform(), "0", 44.0f, {0.5f, 0.5f}, Vec2{100.0f});
    value.alignment = engine::TextAnchor::MiddleRight;
    value.color = Color::FromHex(0xF2C14E);
    value.raycastTarget = false;
    // A long value shrinks on its single line, from 44 down to 20, rather than wrap.
    value.bestFit = true;
    value.maxSize = 44.0f;
    value.minSize = 20.0f;
    value.wrap = false;
    ScreenWindow::Place(*value.gameObject().GetComponent<engine::RectTransform>(), {0.62f, 0.0f}, {1.0f, 1.0f},
                        {10.0f, 6.0f}, {-26.0f, -6.0f});
    row.AddComponent<Orvane::Localisation::UIRightToLeftMirror>();
    auto& item = row.AddComponent<UIStatisticItem>();
    item.statisticText = &value;
    *items[i] = &item;
  }
  // The list goes in as one element, so the window handles all five rows together.
  w.AddElement(list);

  opener.windowTween = w.tween;
}
