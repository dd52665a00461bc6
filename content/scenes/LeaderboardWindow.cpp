/*
 * Builds the leaderboard screen as one window object that carries its own tweens, its
 * UILeaderboard and its mirroring. The builder makes the visible parts and stores pointers to the
 * row template, the two row panels and the texts in UILeaderboard, which works through those
 * pointers. The parts that should pop in are listed in the ScaleTween and switched off; the
 * WindowTween holds the size to grow to. The refresh and then the mirror come at the end, because
 * both depend on the parts being in place.
 */
#include "content/scenes/LeaderboardWindow.h"

#include <string>

#include "content/scenes/ScreenWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/framework/Achievements/UILeaderboard.h"
#include "game/framework/Achievements/UILeaderboardItem.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Localisation/UIRightToLeftMirror.h"
#include "game/framework/Localisation/UILocalisedText.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/framework/UI/UIButtonTriggerTweenLeaderboard.h"
#include "game/ui/CloseBtnOnEscape.h"

namespace {

using engine::Color;
using engine::Vec2;
using Orvane::Localisation::TextTable;
using Orvane::Localisation::UILocalisedText;

// The size when open. The heading, columns and status line are laid out for this size although the
// window is built at zero size, so a change here must keep them from overlapping.
constexpr Vec2 WindowSize{1000.0f, 880.0f};
// Two columns of 450 with 40 between them take 940 of the window's 1000 units, which leaves 30 at
// each side.
constexpr float ColumnWidth = 450.0f, RowHeight = 38.0f;
// This sets the height reserved for rows, not how many are loaded; more than ten would run past
// the bottom of the column.
constexpr int Rows = 10;
const Color Cream = Color::FromHex(0xFFF4D6);
const Color Muted = Color::FromHex(0xA9B8C6);
const Color Orange = Color::FromHex(0xE8743B);

// A label that follows the language. Its text may shrink to half of `size` to fit the box, so a
// long translation of the 56 title can go down to 28.
engine::Text& KeyedLabel(engine::Scene& scene, const std::string& name, engine::Transform& parent, const std::string& key,
                         float size, Vec2 anchor, Vec2 box, Vec2 position, const Color& colour) {
  engine::Text& label = UiBuild::Label(scene, name, parent, TextTable::Get(key), size, anchor, box, position);
  label.color = colour;
  label.bestFit = true;
  label.maxSize = size;
  label.minSize = size * 0.5f;
  UILocalisedText::Attach(label, key);
  return label;
}

/// The row template: "{rank}. {name}" on the left, the score on the right.
engine::GameObject& RowTemplate(engine::Scene& scene, engine::Transform& parent) {
  engine::GameObject& row = UiBuild::Rect(scene, "LeaderboardRow", parent, {0.5f, 1.0f}, {ColumnWidth, RowHeight});
  auto& band = row.AddComponent<engine::Image>();
  band.color = Color(1.0f, 1.0f, 1.0f, 0.06f);
  // The band is only decoration, so it must not take presses.
  band.raycastTarget = false;
  auto& item = row.AddComponent<Orvane::Achievements::UILeaderboardItem>();
  engine::Text& rank = UiBuild::Label(scene, "RowRank", row.transform(), "", 30.0f, {0.0f, 0.5f},
                                      {ColumnWidth - 150.0f, RowHeight}, {16.0f, 0.0f});
  rank.alignment = engine::TextAnchor::MiddleLeft;
  rank.wrap = false;
  rank.bestFit = true;
  rank.maxSize = 30.0f;
  rank.minSize = 18.0f;
  engine::Text& score = UiBuild::Label(scene, "RowScore", row.transform(), "", 30.0f, {1.0f, 0.5f}, {130.0f, RowHeight},
                                       {-16.0f, 0.0f});
  score.alignment = engine::TextAnchor::MiddleRight;
  score.color = Cream;
  // The row's component reaches its two texts through these pointers, so whoever fills a row need
  // not look up children by name.
  item.rankText = &rank;
  item.scoreText = &score;
  // Switched off because it is a pattern and not a row to show. It is also left out of the pop-in
  // list, which would switch it on.
  row.SetActive(false);
  return row;
}

}  // namespace

Orvane::Tween::WindowTween& BuildLeaderboardWindow(engine::Scene& scene, engine::Transform& canvas) {
  // Closed it is nothing; it grows to its full size and then pops its contents in.
  engine::GameObject& window = UiBuild::Rect(scene, "LeaderboardWindow", canvas, {0.5f, 0.5f}, Vec2{0.0f});
  ScreenWindow::Backing(window);
  // The scale tween animates the contents and the window tween the frame. Both sit on the window,
  // and `element` below feeds the first one.
  auto& contents = window.AddComponent<Orvane::Tween::ScaleTween>();
  contents.length = 0.3f;
  contents.scaleInCurve = Orvane::Tween::ScaleTween::PopInCurve();
  auto& tween = window.AddComponent<Orvane::Tween::WindowTween>();
  tween.rectSize = WindowSize;
  engine::Transform& w = window.transform();
  auto element = [&](engine::GameObject& go) {
    // Each object passed in needs a RectTransform, since that is what the list holds.
    contents.objectsToTween.emplace_back(go.GetComponent<engine::RectTransform>());
    go.SetActive(false);  // the contents switch on as they pop in
  };

  // Icon, title and subtitle share one parent, so a single entry in the list pops them in
  // together. The title is 580 wide in an 800 heading, which leaves 110 at each side, enough for
  // the 84 icon.
  engine::GameObject& heading = UiBuild::Rect(scene, "LeaderboardHeading", w, {0.5f, 1.0f}, {WindowSize.x - 200.0f, 150.0f},
                                              {0.0f, -20.0f});
  engine::Image& podium = UiBuild::Rect(scene, "LeaderboardIcon", heading.transform(), {0.0f, 1.0f}, {84.0f, 84.0f},
                                        {0.0f, -4.0f})
                              .AddComponent<engine::Image>();
  podium.sprite = UiBuild::Icon("Leaderboard");
  podium.raycastTarget = false;
  KeyedLabel(scene, "LeaderboardTitle", heading.transform(), "Leaderboard", 56.0f, {0.5f, 1.0f},
             {WindowSize.x - 420.0f, 90.0f}, Vec2{0.0f}, Cream);
  KeyedLabel(scene, "LeaderboardSubtitle", heading.transform(), "LeaderboardScore", 32.0f, {0.5f, 1.0f},
             {WindowSize.x - 420.0f, 50.0f}, {0.0f, -88.0f}, Muted);
  element(heading);

  engine::Button& close = UiBuild::Button(scene, "LeaderboardCloseButton", w, "X", Orange, {1.0f, 1.0f}, {80.0f, 80.0f},
                                          {-24.0f, -24.0f});
  auto& closeTrigger = close.gameObject().AddComponent<Orvane::UI::UIButtonTriggerTweenLeaderboard>();
  // The button and the screen are given the same tween that this function returns, so opening and
  // closing act on one window state.
  closeTrigger.windowTween = &tween;
  closeTrigger.exitTween = true;
  close.gameObject().AddComponent<CloseBtnOnEscape>();
  element(close.gameObject());

  auto& screen = window.AddComponent<Orvane::Achievements::UILeaderboard>();
  screen.windowTween = &tween;
  screen.firstPlaceColour = Color::FromHex(0xF2C14E);
  screen.secondPlaceColour = Color::FromHex(0xC9D3DC);
  screen.thirdPlaceColour = Color::FromHex(0xD98A4E);
  screen.uiLeaderboardItemObj = &RowTemplate(scene, w);

  // Two boards side by side: the header, the player's standing, then up to ten rows.
  const char* boards[] = {"LeaderboardAllTime", "LeaderboardToday"};
  for (int i = 0; i < 2; ++i) {
    const std::string name = i == 0 ? "AllTime" : "Daily";
    // The centres lie at -245 and 245, so each column starts 20 units from the window's middle.
    const float x = (i == 0 ? -1.0f : 1.0f) * (ColumnWidth * 0.5f + 20.0f);
    // Header, standing, rows and a margin: 60 + 50 + 10 * 42 + 20 = 550. Starting 190 below the
    // top, a column ends at 740, and the status line begins at 766 of 880.
    const float height = 60.0f + 50.0f + Rows * (RowHeight + 4.0f) + 20.0f;
    engine::GameObject& column = UiBuild::Rect(scene, "Leaderboard" + name, w, {0.5f, 1.0f}, {ColumnWidth, height},
                                               {x, -190.0f});
    auto& columnBacking = column.AddComponent<engine::Image>();
    columnBacking.sprite = engine::SpriteFactory::RoundedRect({100.0f, 100.0f}, 16.0f);
    // Slicing keeps the corner radius at 16 while the 100 by 100 sprite is stretched over the much
    // larger column.
    columnBacking.type = engine::Image::Type::Sliced;
    columnBacking.color = Color(1.0f, 1.0f, 1.0f, 0.05f);
    columnBacking.raycastTarget = false;
    KeyedLabel(scene, "Leaderboard" + name + "Header", column.transform(), boards[i], 40.0f, {0.5f, 1.0f},
               {ColumnWidth - 30.0f, 60.0f}, {0.0f, -6.0f}, Orange);
    // Left empty here; UILeaderboard gets a pointer to it below and has the text to fill in.
    engine::Text& standing = UiBuild::Label(scene, "LeaderboardRank" + name, column.transform(), "", 28.0f, {0.5f, 1.0f},
                                            {ColumnWidth - 30.0f, 44.0f}, {0.0f, -66.0f});
    standing.color = Muted;
    standing.wrap = false;
    standing.bestFit = true;
    standing.maxSize = 28.0f;
    standing.minSize = 16.0f;
    engine::GameObject& panel = UiBuild::Rect(scene, "Leaderboard" + name + "Rows", column.transform(), {0.5f, 1.0f},
                                              {ColumnWidth, Rows * (RowHeight + 4.0f)}, {0.0f, -118.0f});
    // The rows are placed by this layout. Its spacing must match the 4 added to RowHeight in the
    // heights above, or ten rows no longer fit the panel.
    auto& layout = panel.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 4.0f;
    (i == 0 ? screen.allTimeLeaderboardContentPanel : screen.dailyLeaderboardContentPanel) = &panel.transform();
    (i == 0 ? screen.leaderboardRankAllTime : screen.leaderboardRankDaily) = &standing;
    element(column);
  }

  // Why the boards are empty, when they are.
  engine::GameObject& statusBox = UiBuild::Rect(scene, "LeaderboardStatusBox", w, {0.5f, 0.0f}, {WindowSize.x - 80.0f, 90.0f},
                                                {0.0f, 24.0f});
  engine::Text& status = KeyedLabel(scene, "LeaderboardStatus", statusBox.transform(), "LeaderboardNoScore", 32.0f,
                                    {0.5f, 0.5f}, {WindowSize.x - 80.0f, 90.0f}, Vec2{0.0f}, Cream);
  // This is the component KeyedLabel attached, not the text itself, so the message shown can be
  // changed by key and still follow the language.
  screen.statusText = status.gameObject().GetComponent<UILocalisedText>();
  element(statusBox);

  // Called only after the template, both panels, both standings and the status text are set, since
  // UILeaderboard has no other way to find them.
  screen.RefreshLeaderboardContentPanels();
  // Last, so that it finds every part built: in Arabic and Hebrew all time stands on the right,
  // the close button on the left, and each row reads rank from the right.
  window.AddComponent<Orvane::Localisation::UIRightToLeftMirror>();
  return tween;
}
