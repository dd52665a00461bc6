/*
 * Builds the settings window and the cog button that opens it. A list of row names drives the
 * layout: its length sets the window's height, and each name is both the object's name and the
 * choice of the branch that fills the row. The rows act on state kept elsewhere, namely the audio
 * groups, the graphics controller and Game::GameSettings, and are set to show its present value as
 * they are built. The window must come before the cog, whose trigger points at the window's tween.
 */
#include "content/scenes/SettingsWindow.h"

#include <string>

#include "content/scenes/ScreenWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/base/Color.h"
#include "engine/platform/Browser.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/Game.h"
#include "game/framework/Audio/AudioController.h"
#include "game/framework/Audio/UIButtonAudio.h"
#include "game/framework/Graphics/GraphicsController.h"
#include "game/framework/Graphics/UIButtonGraphics.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/framework/UI/UIButtonTriggerTween.h"
#include "game/framework/UI/UIToggle.h"
#include "game/framework/UI/UIToggleSlowMo.h"
#include "game/ui/CloseBtnOnEscape.h"

namespace {

using engine::Color;
using engine::Vec2;
using Orvane::Localisation::TextTable;

constexpr const char* PrivacyPolicyUrl = "https://example.org/rubbletown/privacy";
// The pitch is the row height plus a gap of 14.
constexpr float RowWidth = 640.0f, RowHeight = 92.0f, RowPitch = 106.0f;
const Color RowColour = Color::FromHex(0x2F3A40);

/// Keeps a "Car blasts" toggle showing the game's setting, whichever toggle changed it.
class CarBlastsToggle final : public engine::Behaviour {
 public:
  // Compares on every frame, so a change made by another toggle shows up here without any link
  // between the two. Setting the value without notifying matters: otherwise the listeners would
  // pass the setting back to the game and play a click that nobody caused.
  void Update() override {
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>())
      if (toggle->IsOn() != Game::GameSettings.CarExplosionCauseDamage)
        toggle->SetIsOnWithoutNotify(Game::GameSettings.CarExplosionCauseDamage);
  }
};

// A square picture that is no raycast target, so a press on it reaches the row or button
// underneath.
engine::Image& Icon(engine::Scene& scene, engine::Transform& parent, const std::string& name, const char* icon,
                    Vec2 anchor, Vec2 position, float size = 72.0f) {
  auto& image = UiBuild::Rect(scene, name, parent, anchor, {size, size}, position).AddComponent<engine::Image>();
  image.sprite = UiBuild::Icon(icon);
  image.raycastTarget = false;
  return image;
}

/// A row's caption between its icon and what sits at its right end (`rightWidth` wide), so
/// that a right-to-left caption, drawn against the right edge of its box, stays clear of it.
engine::Text& Caption(engine::Scene& scene, engine::Transform& parent, const std::string& name, const std::string& text,
                      float rightWidth = 90.0f) {
  // The box starts at 110, past an icon that ends at 20 + 72 = 92. With the default of 90 it is
  // 410 wide and ends at 520, short of a check box that starts at 640 - 20 - 64 = 556. The
  // graphics row passes 200 instead, so its caption ends at 410, before the first pip at 430.
  engine::Text& label = UiBuild::Label(scene, name, parent, text, 38.0f, {0.0f, 0.5f},
                                       {RowWidth - 140.0f - rightWidth, RowHeight - 10.0f}, {110.0f, 0.0f});
  label.alignment = engine::TextAnchor::MiddleLeft;
  label.raycastTarget = false;
  label.bestFit = true;
  label.minSize = 20.0f;
  label.maxSize = 38.0f;
  return label;
}

}  // namespace

void AddSettingsWindow(engine::Scene& scene, engine::Transform& canvas, bool inPlay) {
  // Created ahead of the rows because the graphics row asks the static `controller` for the
  // current level while it is being built.
  scene.CreateObject("GraphicsController").AddComponent<Orvane::Graphics::GraphicsController>();

  std::vector<std::string> rows = {"SettingsSound", "SettingsMusic", "SettingsGraphics"};
  // These two rows exist in the play scene alone. They go in before the privacy row so that it
  // stays last in both versions.
  if (inPlay) {
    rows.push_back("SettingsSlowMotion");
    rows.push_back("SettingsCarBlasts");
  }
  rows.push_back("SettingsPrivacy");
  // 130 units hold the title and 20 are added at the bottom. The menu's four rows give 130 + 424 +
  // 20 = 574, the play scene's six give 786.
  const float height = 130.0f + RowPitch * static_cast<float>(rows.size()) + 20.0f;
  const Vec2 open{RowWidth + 60.0f, height};

  // The window: closed it is nothing; it grows to `open` and then pops its rows in.
  engine::GameObject& window = UiBuild::Rect(scene, "SettingsWindow", canvas, {0.5f, 0.5f}, Vec2{0.0f});
  ScreenWindow::Backing(window);
  auto& contents = window.AddComponent<Orvane::Tween::ScaleTween>();
  contents.length = 0.25f;
  contents.scaleInCurve = Orvane::Tween::ScaleTween::PopInCurve();
  auto& tween = window.AddComponent<Orvane::Tween::WindowTween>();
  tween.rectSize = open;
  engine::Transform& w = window.transform();
  // Elements pop in by their order in this list, so the calls are made from top to bottom: title,
  // close button, then the rows.
  auto element = [&](engine::GameObject& go) { contents.objectsToTween.emplace_back(go.GetComponent<engine::RectTransform>()); };

  // Title and close button along the top.
  engine::Text& title = UiBuild::Label(scene, "SettingsTitle", w, TextTable::Get("Settings"), 52.0f, {0.5f, 1.0f},
                                       {RowWidth - 120.0f, 80.0f}, {-40.0f, -20.0f});
  title.raycastTarget = false;
  element(title.gameObject());
  engine::Button& close = UiBuild::Button(scene, "SettingsClose", w, "X", Color::FromHex(0xE8743B), {1.0f, 1.0f}, {80.0f, 80.0f},
                                          {-24.0f, -24.0f});
  auto& closeTrigger = close.gameObject().AddComponent<Orvane::UI::UIButtonTriggerTween>();
  closeTrigger.windowTween = &tween;
  closeTrigger.exitTween = true;
  closeTrigger.displayBannerOnClose = true;
  close.gameObject().AddComponent<CloseBtnOnEscape>();
  element(close.gameObject());
  // Switched on only while the window is open, so the back key leaves the scene otherwise.
  close.gameObject().SetActive(false);

  // Makes a row that is one large button, with its top edge at 130 + 106 * i below the window's
  // top: 130 for the first, 342 for the third. The toggle rows repeat this formula because they
  // are not buttons, so a change here must be made there too.
  auto row = [&](size_t i) -> engine::Button& {
    engine::Button& b = UiBuild::Button(scene, rows[i], w, "", RowColour, {0.5f, 1.0f}, {RowWidth, RowHeight},
                                        {0.0f, -130.0f - RowPitch * static_cast<float>(i)});
    element(b.gameObject());
    return b;
  };

  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& name = rows[i];
    if (name == "SettingsSound" || name == "SettingsMusic") {
      const bool music = name == "SettingsMusic";
      engine::Button& b = row(i);
      engine::Transform& t = b.transform();
      auto& audio = b.gameObject().AddComponent<Orvane::Audio::UIButtonAudio>();
      // Sound and music share this branch and the same component; the group decides which of the
      // two the button controls.
      audio._group = music ? engine::AudioGroup::Music : engine::AudioGroup::Effects;
      audio._audioOn = UiBuild::Icon(music ? "MusicOn" : "SoundOn");
      audio._audioOff = UiBuild::Icon(music ? "MusicOff" : "SoundOff");
      audio._audioIcon = &Icon(scene, t, "Icon", music ? "MusicOn" : "SoundOn", {0.0f, 0.5f}, {20.0f, 0.0f});
      // The on and off captions lie in the same box and just one of them should show. SetAudioText
      // therefore runs last, once both pointers are filled in.
      audio.audioTextOn = &Caption(scene, t, "On", TextTable::Get(music ? "MusicOn" : "SoundOn")).gameObject();
      audio.audioTextOff = &Caption(scene, t, "Off", TextTable::Get(music ? "MusicOff" : "SoundOff")).gameObject();
      audio.SetAudioText();
    } else if (name == "SettingsGraphics") {
      engine::Button& b = row(i);
      engine::Transform& t = b.transform();
      Icon(scene, t, "Icon", "GraphicsQuality", {0.0f, 0.5f}, {20.0f, 0.0f});
      Caption(scene, t, "Caption", TextTable::Get("GraphicsLevel"), 200.0f);
      auto& graphics = b.gameObject().AddComponent<Orvane::Graphics::UIButtonGraphics>();
      graphics._graphicsOn = UiBuild::Icon("PipOn");
      graphics._graphicsOff = UiBuild::Icon("PipOff");
      for (int p = 0; p < 4; ++p)
        graphics._graphicsPip.emplace_back(&Icon(scene, t, "Pip" + std::to_string(p), "PipOff", {1.0f, 0.5f},
                                                 {-20.0f - 50.0f * static_cast<float>(3 - p), 0.0f}, 40.0f));
      // The pips all start with the off picture, so the current level is applied here; without a
      // controller they stay that way.
      if (auto* c = Orvane::Graphics::GraphicsController::controller.Get()) graphics.GraphicsChanged(c->_graphicsLevel);
    } else if (name == "SettingsSlowMotion" || name == "SettingsCarBlasts") {
      const bool slow = name == "SettingsSlowMotion";
      engine::GameObject& go = UiBuild::Rect(scene, name, w, {0.5f, 1.0f}, {RowWidth, RowHeight},
                                             {0.0f, -130.0f - RowPitch * static_cast<float>(i)});
      element(go);
      // The row's own image is its backing and also what a press lands on: icon, caption, box and
      // check mark all have raycastTarget off, so the whole row works as the toggle.
      go.AddComponent<engine::Image>().color = RowColour;
      engine::Transform& t = go.transform();
      Icon(scene, t, "Icon", slow ? "SlowMotion" : "CarBlasts", {0.0f, 0.5f}, {20.0f, 0.0f});
      Caption(scene, t, "Caption", TextTable::Get(slow ? "SlowMotion" : "CarBlasts"));
      auto& box = UiBuild::Rect(scene, "Box", t, {1.0f, 0.5f}, {64.0f, 64.0f}, {-20.0f, 0.0f}).AddComponent<engine::Image>();
      box.sprite = engine::SpriteFactory::RoundedRect({64.0f, 64.0f}, 12.0f);
      box.color = Color(0.06f, 0.08f, 0.1f, 1.0f);
      box.raycastTarget = false;
      // Has the same anchor, offset and size as the box and is created after it, so it lies
      // exactly on top. As the toggle's graphic it is shown while the toggle is on.
      engine::Image& check = Icon(scene, t, "Checkmark", "Check", {1.0f, 0.5f}, {-20.0f, 0.0f}, 64.0f);
      auto& toggle = go.AddComponent<engine::Toggle>();
      toggle.graphic = &check;
      if (slow) {
        // Slow motion begins switched off each time the window is built, whereas the car blasts
        // row below takes over the stored setting. Both are set without notifying, so building the
        // window changes nothing in the game.
        toggle.SetIsOnWithoutNotify(false);
        go.AddComponent<Orvane::UI::UIToggleSlowMo>();
      } else {
        toggle.SetIsOnWithoutNotify(Game::GameSettings.CarExplosionCauseDamage);
        // The game is looked up at the moment of the press and not captured, so a press without a
        // game is ignored.
        toggle.onValueChanged.AddListener([](bool on) {
          if (Game* game = Game::Instance.Get()) game->SetCarExplosionCauseDamage(on);
        });
        go.AddComponent<Orvane::UI::UIToggle>();
        go.AddComponent<CarBlastsToggle>();
      }
      // Toggles are no buttons: they click through the interface audio themselves.
      toggle.onValueChanged.AddListener([](bool) {
        if (auto* audio = Orvane::Audio::AudioController::controller.Get()) audio->PlayButtonSound();
      });
    } else if (name == "SettingsPrivacy") {
      engine::Button& b = row(i);
      engine::Transform& t = b.transform();
      Icon(scene, t, "Icon", "Privacy", {0.0f, 0.5f}, {20.0f, 0.0f});
      Caption(scene, t, "Caption", TextTable::Get("PrivacyPolicy"));
      b.gameObject().AddComponent<Orvane::UI::UIButton>();
      b.onClick.AddListener([] { engine::Browser::OpenUrl(PrivacyPolicyUrl); });
    }
  }
  // The cog that opens it.
  const Vec2 at = inPlay ? Vec2{-30.0f, -140.0f} : Vec2{-30.0f, -30.0f};
  // The cog is a child of the canvas and not of the window, so it is there while the window is
  // closed. In play it sits 110 units lower than in the menu.
  engine::Button& cog = UiBuild::Button(scene, "SettingsButton", canvas, "", RowColour, {1.0f, 1.0f}, {90.0f, 90.0f}, at);
  Icon(scene, cog.transform(), "Icon", "Settings", {0.5f, 0.5f}, Vec2{0.0f});
  auto& opener = cog.gameObject().AddComponent<Orvane::UI::UIButtonTriggerTween>();
  opener.windowTween = &tween;
  // The counterpart of displayBannerOnClose on the close button. The two flags belong together:
  // change one alone and the banner is no longer put back as it was before opening.
  opener.hideBannerOnOpen = true;
}
