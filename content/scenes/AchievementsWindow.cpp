#include "content/scenes/AchievementsWindow.h"

#include "content/scenes/ScreenWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/framework/Achievements/UIAchievement.h"
#include "game/framework/Achievements/UIAchievementItem.h"
#include "game/framework/Cloud/CloudController.h"
#include "game/framework/Cloud/LocalSocialPlatform.h"
#include "game/framework/Localisation/UIRightToLeftMirror.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/framework/UI/UIButtonTriggerTween.h"
#include "game/framework/UI/UIButtonTriggerTweenLeaderboard.h"

namespace {

using engine::Color;
using engine::Vec2;
using Orvane::Achievements::UIAchievement;
using Orvane::Achievements::UIAchievementItem;

constexpr float LineHeight = 150.0f;
constexpr float LinePitch = 162.0f;

engine::Image& IconImage(engine::Scene& scene, engine::Transform& parent, const std::string& name, const char* icon,
                         Vec2 anchor, Vec2 size, Vec2 position) {
  auto& image = UiBuild::Rect(scene, name, parent, anchor, size, position).AddComponent<engine::Image>();
  image.sprite = UiBuild::Icon(icon);
  image.raycastTarget = false;
  return image;
}

engine::Text& LineText(engine::Scene& scene, engine::Transform& parent, const std::string& name, float size,
                       engine::TextAnchor alignment) {
  engine::Text& text = UiBuild::Label(scene, name, parent, "", size, {0.5f, 0.5f}, Vec2{100.0f});
  text.alignment = alignment;
  text.raycastTarget = false;
  text.bestFit = true;
  text.maxSize = size;
  text.minSize = 16.0f;
  return text;
}

/// The line copied for every achievement: a frame (`background`), a state strip, the icon or
/// the lock, title and description, and on the far side the reward and a progress bar.
UIAchievementItem& BuildLineTemplate(engine::Scene& scene, engine::Transform& parent, float width) {
  engine::GameObject& line = UiBuild::Rect(scene, "AchievementLine", parent, {0.5f, 1.0f}, {width, LineHeight});
  auto& item = line.AddComponent<UIAchievementItem>();
  engine::Transform& t = line.transform();

  engine::GameObject& frame = scene.CreateObject("Background", &t);
  frame.AddComponent<engine::RectTransform>().Stretch();
  auto& background = frame.AddComponent<engine::Image>();
  background.sprite = engine::SpriteFactory::RoundedRect({120.0f, 120.0f}, 20.0f, 3.0f, Color(1.0f, 1.0f, 1.0f, 0.07f));
  background.type = engine::Image::Type::Sliced;
  background.raycastTarget = false;
  item.background = &background;

  auto& strip = UiBuild::Rect(scene, "Strip", t, {0.0f, 0.5f}, {14.0f, LineHeight - 28.0f}, {12.0f, 0.0f})
                    .AddComponent<engine::Image>();
  strip.sprite = engine::SpriteFactory::RoundedRect({14.0f, 60.0f}, 6.0f);
  strip.type = engine::Image::Type::Sliced;
  strip.raycastTarget = false;
  item.achievementColour = &strip;

  item.achievementIcon = &IconImage(scene, t, "Icon", "Achievements", {0.0f, 0.5f}, {104.0f, 104.0f}, {38.0f, 0.0f});
  item.lockOverlay = &IconImage(scene, t, "Lock", "Lock", {0.0f, 0.5f}, {96.0f, 96.0f}, {42.0f, 0.0f});

  const float right = 370.0f;  // the reward and progress column
  engine::Text& title = LineText(scene, t, "Title", 40.0f, engine::TextAnchor::MiddleLeft);
  title.wrap = false;
  ScreenWindow::Place(*title.gameObject().GetComponent<engine::RectTransform>(), {0.0f, 0.5f}, {1.0f, 1.0f},
                      {164.0f, 0.0f}, {-right, -12.0f});
  item.titleText = &title;
  engine::Text& description = LineText(scene, t, "Description", 30.0f, engine::TextAnchor::UpperLeft);
  description.fontStyle = engine::FontStyle::Regular;
  description.minSize = 14.0f;
  ScreenWindow::Place(*description.gameObject().GetComponent<engine::RectTransform>(), {0.0f, 0.0f}, {1.0f, 0.5f},
                      {164.0f, 10.0f}, {-right, -2.0f});
  item.descriptionText = &description;

  // The far column: the reward and the progress count side by side, the bar under them (a
  // count on the bar would vanish where the fill takes its colour).
  engine::Text& reward = LineText(scene, t, "Reward", 36.0f, engine::TextAnchor::MiddleLeft);
  reward.wrap = false;
  ScreenWindow::Place(*reward.gameObject().GetComponent<engine::RectTransform>(), {1.0f, 0.5f}, {1.0f, 1.0f},
                      {-right + 20.0f, -8.0f}, {-right + 170.0f, -12.0f});
  item.rewardedText = &reward;
  engine::Text& progressText = LineText(scene, t, "ProgressText", 28.0f, engine::TextAnchor::MiddleRight);
  progressText.wrap = false;
  ScreenWindow::Place(*progressText.gameObject().GetComponent<engine::RectTransform>(), {1.0f, 0.5f}, {1.0f, 1.0f},
                      {-right + 170.0f, -8.0f}, {-24.0f, -12.0f});
  item.progressSliderText = &progressText;
  engine::Slider& progress = ScreenWindow::Bar(scene, t, "Progress", Color::White());
  ScreenWindow::Place(*progress.gameObject().GetComponent<engine::RectTransform>(), {1.0f, 0.0f}, {1.0f, 0.5f},
                      {-right + 20.0f, 26.0f}, {-24.0f, -14.0f});
  item.progressSlider = &progress;
  return item;
}

}  // namespace

void BuildAchievementsWindow(engine::Scene& scene, engine::Transform& canvas) {
  auto& opener = ScreenWindow::OpenButton(scene, canvas, "AchievementsButton", "Achievements", "Achievements",
                                          {1.0f, 0.0f}, {-40.0f, 260.0f});
  const bool portrait = ScreenWindow::CanvasSize().y > ScreenWindow::CanvasSize().x;
  ScreenWindow w = ScreenWindow::Build(scene, canvas, "AchievementsWindow", "Achievements",
                                       portrait ? Vec2{1440.0f, 1500.0f} : Vec2{1440.0f, 1000.0f});
  engine::Transform& wt = w.window->transform();
  auto& screen = w.window->AddComponent<UIAchievement>();
  screen.linePitch = LinePitch;

  // The player level: a star, "Level N", the bar of experience towards the next and its count.
  engine::GameObject& level = UiBuild::Rect(scene, "LevelPanel", wt, {0.5f, 1.0f}, {w.size.x - 80.0f, 96.0f}, {0.0f, -118.0f});
  auto& levelBacking = level.AddComponent<engine::Image>();
  levelBacking.sprite = engine::SpriteFactory::RoundedRect({120.0f, 96.0f}, 24.0f);
  levelBacking.type = engine::Image::Type::Sliced;
  levelBacking.color = Color::FromHex(0x22313F);
  levelBacking.raycastTarget = false;
  engine::Transform& lt = level.transform();
  IconImage(scene, lt, "LevelStar", "Star", {0.0f, 0.5f}, {80.0f, 80.0f}, {12.0f, 0.0f});
  engine::Text& levelText = LineText(scene, lt, "LevelText", 46.0f, engine::TextAnchor::MiddleLeft);
  levelText.wrap = false;
  levelText.color = Color::FromHex(0xF2C14E);
  ScreenWindow::Place(*levelText.gameObject().GetComponent<engine::RectTransform>(), {0.0f, 0.0f}, {0.36f, 1.0f},
                      {106.0f, 6.0f}, {0.0f, -6.0f});
  screen.currentLevelText = &levelText;
  engine::Slider& bar = ScreenWindow::Bar(scene, lt, "ExperienceBar", Color::FromHex(0x6CC27A));
  ScreenWindow::Place(*bar.gameObject().GetComponent<engine::RectTransform>(), {0.36f, 0.5f}, {1.0f, 0.5f},
                      {10.0f, -22.0f}, {-24.0f, 22.0f});
  screen.experienceSlider = &bar;
  engine::Text& experience = LineText(scene, bar.transform(), "ExperienceText", 30.0f, engine::TextAnchor::MiddleCenter);
  experience.gameObject().GetComponent<engine::RectTransform>()->Stretch();
  experience.wrap = false;
  screen.experienceText = &experience;
  level.AddComponent<Orvane::Localisation::UIRightToLeftMirror>();
  w.AddElement(level);

  // The list: a masked view that the pointer (or the wheel) scrolls, holding one line per achievement.
  engine::GameObject& list = scene.CreateObject("AchievementsList", &wt);
  ScreenWindow::Place(list.AddComponent<engine::RectTransform>(), {0.0f, 0.0f}, {1.0f, 1.0f}, {40.0f, 30.0f},
                      {-40.0f, -226.0f});
  auto& catcher = list.AddComponent<engine::Image>();  // the view takes drags between the lines too
  catcher.color = Color(0.0f, 0.0f, 0.0f, 0.18f);
  list.AddComponent<engine::RectMask2D>();
  engine::GameObject& content = scene.CreateObject("AchievementsContent", &list.transform());
  auto& contentRect = content.AddComponent<engine::RectTransform>();
  contentRect.anchorMin = {0.0f, 1.0f};
  contentRect.anchorMax = {1.0f, 1.0f};
  contentRect.pivot = {0.5f, 1.0f};
  contentRect.sizeDelta = {0.0f, 0.0f};
  auto& scroll = list.AddComponent<engine::ScrollRect>();
  scroll.content = &contentRect;
  scroll.horizontal = false;
  scroll.movementType = engine::ScrollRect::MovementType::Elastic;
  scroll.scrollSensitivity = 60.0f;
  screen.achievementContentPanel = &contentRect;
  w.AddElement(list);

  // The line to copy stays switched off beside the list.
  UIAchievementItem& line = BuildLineTemplate(scene, wt, w.size.x - 100.0f);
  line.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, -8.0f};
  line.gameObject().SetActive(false);
  screen.uIAchievementItemObj = &line;

  // The leaderboard, in the top corner across from the close button, while the player is
  // signed in (the screen shows or hides it as it fills): the achievements make way and the
  // service's leaderboard screen opens, which on this machine is the menu's leaderboard window.
  engine::GameObject& corner = UiBuild::Rect(scene, "AchievementsLeaderboardCorner", wt, {0.0f, 1.0f}, {84.0f, 84.0f},
                                             {24.0f, -22.0f});
  engine::Button& board = UiBuild::Button(scene, "AchievementsLeaderboardButton", corner.transform(), "",
                                          Color::FromHex(0x2F3A40), {0.5f, 0.5f}, {84.0f, 84.0f});
  IconImage(scene, board.transform(), "Icon", "Leaderboard", {0.5f, 0.5f}, {66.0f, 66.0f}, Vec2{0.0f});
  auto& makeWay = board.gameObject().AddComponent<Orvane::UI::UIButtonTriggerTweenLeaderboard>();
  makeWay.windowTween = w.tween;
  makeWay.exitTween = true;
  board.onClick.AddListener([] {
    if (auto* cloud = Orvane::Cloud::CloudController::controller()) cloud->ShowLeaderboard();
  });
  screen.leaderboardButton = &board.gameObject();
  // Its corner pops in with the contents; the button inside keeps the state the screen gave it.
  w.AddElement(corner);

  opener.windowTween = w.tween;
  engine::Button& open = *opener.gameObject().GetComponent<engine::Button>();
  engine::Ref<UIAchievement> shown(&screen);
  engine::Ref<engine::ScrollRect> view(&scroll);
  // Filled before the contents pop in, from the top.
  auto fill = [shown, view] {
    if (shown) shown->RefreshAchievementsContentPanel();
    if (view) {
      view->StopMovement();
      if (view->content) view->content->anchoredPosition.y = 0.0f;
    }
  };
  open.onClick.AddListener(fill);

  // The local service has no screens of its own: its achievements screen is this window.
  engine::Ref<Orvane::Tween::WindowTween> window(w.tween);
  Orvane::Cloud::LocalSocialPlatform::achievementsScreen = [window, fill] {
    if (!window || window->CheckOpen() || !window->CheckIdle()) return;
    fill();
    window->TriggerTransition(false);
  };
}
