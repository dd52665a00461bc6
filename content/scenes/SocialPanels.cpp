/*
 * Builds the buttons in the canvas's lower left corner and the two panels they open, the
 * leaderboard window and a small online panel. Both buttons go through one `UISocialMenu`, which
 * is told which panel to show, and so does the game service's request for a leaderboard screen.
 * The online panel holds the cloud switch and a status row, whose behaviour polls the signed-in
 * identifier and rewrites its label only when the name, the identifier or the language has
 * changed.
 */
#include "content/scenes/SocialPanels.h"

#include <string>

#include "content/scenes/LeaderboardWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/framework/Cloud/CloudController.h"
#include "game/framework/Cloud/LocalSocialPlatform.h"
#include "game/framework/Cloud/UIButtonCloud.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Localisation/UIRightToLeftMirror.h"
#include "game/framework/Localisation/UILocalisedText.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/UISocialMenu.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/framework/UI/UIButton.h"
#include "game/framework/UI/UISocial.h"

namespace {

using engine::Color;
using engine::Vec2;
using Orvane::Cloud::CloudController;
using Orvane::Localisation::TextTable;
using Orvane::Localisation::UILocalisedText;

// Both rows of the online panel share this size, and the panel's own height and the captions
// inside the switch are worked out from it.
constexpr Vec2 PanelRow{600.0f, 92.0f};
const Color ButtonColour = Color::FromHex(0x2F3A40);
/// The social buttons sit along the bottom of the lower left corner (the progress screens'
/// buttons stand above the language button on the right), and the online panel pops up above them.
constexpr float BarY = 40.0f;

/// "Signed in as {0}" with the player's name on the service, or "Not signed in".
class OnlineStatus final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;

  void OnEnable() override {
    engine::Ref<OnlineStatus> self(this);
    *_languageChanged = Orvane::Localisation::LocalisationController::onLanguageChangedE.Subscribe([self] {
      if (self) self->_shownFor = "\n";  // shown again in the new language
    });
  }
  void OnDisable() override { _languageChanged->Reset(); }

  // Runs in two steps: a changed identifier first resets the name and asks for the profile, then
  // the label is rewritten if what it shows is out of date. On other frames it stops at the
  // comparison of `_shownFor` with `_name`, without looking up any text.
  void Update() override {
    engine::Text* label = text.Get();
    if (!label) return;
    Orvane::Cloud::SocialPlatform& platform = CloudController::platform();
    // With the cloud switched off the identifier counts as empty, whatever the platform holds, so
    // the row reads as signed out.
    const std::string id = CloudController::CloudEnabled() ? platform.LocalUserId() : std::string();
    if (id != _nameFor) {
      // The name comes with the player's profile; until it does, the identifier stands in.
      _nameFor = id;
      // `_nameFor` and `_name` are set before the request, so an answer arriving within the call
      // itself passes the check in the callback and its name is not overwritten afterwards.
      _name = id;
      if (!id.empty()) {
        // The answer may come after this row is gone, so the callback holds a `Ref` that it can
        // test instead of a bare `this`.
        engine::Ref<OnlineStatus> self(this);
        platform.LoadUsers({id}, [self, id](std::vector<Orvane::Cloud::UserProfile> profiles) {
          // Drops a late answer. If player A signs out and B signs in before A's profile arrives,
          // `_nameFor` is already B's identifier and A's name must not replace it.
          if (!self || self->_nameFor != id) return;
          for (const auto& p : profiles)
            if (p.id == id && !p.userName.empty()) self->_name = p.userName;
          self->_shownFor = "\n";
        });
      }
      _shownFor = "\n";
    }
    if (_shownFor == _name) return;
    _shownFor = _name;
    // An empty name picks the signed-out text. Only the first "{0}" is replaced, and a text
    // without one is shown as it stands: "Signed in as {0}" with the name "p7" becomes "Signed in
    // as p7".
    std::string shown = TextTable::Get(_name.empty() ? "SignedOut" : "SignedInAs");
    if (const size_t at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, _name);
    label->text = shown;
    if (const auto* localisation = Orvane::Localisation::LocalisationController::controller.Get())
      label->language = std::string(Orvane::Localisation::LanguageTag(localisation->currentLanguage));
  }

 private:
  // The newline marks "nothing yet" or "show again". It differs from the empty identifier too, so
  // the first update writes the label even when nobody is signed in.
  std::string _nameFor = "\n", _name, _shownFor = "\n";
  engine::Unshared<engine::Subscription> _languageChanged;
};

// `position` is counted from `anchor`, which is the pivot as well: with {0, 0.5} the icon's left
// edge lies `position.x` inside the parent. Raycasts are off so that the icon does not take the
// press meant for its button.
engine::Image& Icon(engine::Scene& scene, engine::Transform& parent, const std::string& name, const char* icon, Vec2 anchor,
                    Vec2 position, float size) {
  auto& image = UiBuild::Rect(scene, name, parent, anchor, {size, size}, position).AddComponent<engine::Image>();
  image.sprite = UiBuild::Icon(icon);
  image.raycastTarget = false;
  return image;
}

// `size` is that of the whole button and `left` the room kept for the icon. The label gets the
// rest less 20 at the right: 600 - 100 - 20 = 480 on the cloud switch, 300 - 84 - 20 = 196 on the
// leaderboard button.
engine::Text& Caption(engine::Scene& scene, engine::Transform& parent, const std::string& name, const std::string& key,
                      Vec2 size, float left) {
  engine::Text& label = UiBuild::Label(scene, name, parent, TextTable::Get(key), 38.0f, {0.0f, 0.5f},
                                       {size.x - left - 20.0f, size.y - 10.0f}, {left, 0.0f});
  label.alignment = engine::TextAnchor::MiddleLeft;
  label.bestFit = true;
  label.minSize = 18.0f;
  label.maxSize = 38.0f;
  // A name of several words ("Talaan ng Nangunguna") may take two lines.
  label.lineSpacing = 0.9f;
  UILocalisedText::Attach(label, key);
  return label;
}


}  // namespace

void BuildSocialPanels(engine::Scene& scene, engine::Transform& canvas) {
  // A root of 1 x 1 in the canvas's corner serves only as an origin, so the positions of the
  // buttons and the panel below count from that corner.
  engine::GameObject& root = UiBuild::Rect(scene, "SocialPanels", canvas, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto& menu = root.AddComponent<Orvane::Tween::UISocialMenu>();
  Orvane::Tween::WindowTween& leaderboard = BuildLeaderboardWindow(scene, canvas);

  // This build's service buttons; another platform's would sit beside them, switched off.
  engine::GameObject& service = UiBuild::Rect(scene, "SocialService", root.transform(), {0.0f, 0.0f}, {1.0f, 1.0f});
  root.AddComponent<Orvane::UI::UISocial>().socialAndroid = &service;
  engine::Transform& s = service.transform();

  // The online panel pops up above its button: the switch, then who is signed in.
  engine::GameObject& panel = UiBuild::Rect(scene, "OnlinePanel", s, {0.0f, 0.0f}, {PanelRow.x, 2.0f * PanelRow.y + 14.0f},
                                            {40.0f, BarY + 110.0f});
  auto& online = panel.AddComponent<Orvane::Tween::ScaleTween>();
  online.length = 0.15f;
  online.scaleInCurve = Orvane::Tween::ScaleTween::PopInCurve();

  engine::GameObject& statusRow = UiBuild::Rect(scene, "OnlineStatus", panel.transform(), {0.0f, 0.0f}, PanelRow);
  auto& statusBacking = statusRow.AddComponent<engine::Image>();
  statusBacking.sprite = engine::SpriteFactory::RoundedRect({100.0f, 100.0f}, 18.0f);
  statusBacking.type = engine::Image::Type::Sliced;
  statusBacking.color = Color(0.08f, 0.1f, 0.13f, 0.9f);
  statusBacking.raycastTarget = false;
  engine::Text& statusText = UiBuild::Label(scene, "OnlineStatusText", statusRow.transform(), "", 32.0f, {0.5f, 0.5f},
                                            {PanelRow.x - 40.0f, PanelRow.y - 10.0f});
  statusText.bestFit = true;
  statusText.minSize = 16.0f;
  statusText.maxSize = 32.0f;
  statusText.wrap = false;
  statusText.color = Color::FromHex(0xFFF4D6);
  statusRow.AddComponent<OnlineStatus>().text = &statusText;

  engine::Button& cloud = UiBuild::Button(scene, "CloudButton", panel.transform(), "", ButtonColour, {0.0f, 1.0f}, PanelRow);
  auto& cloudButton = cloud.gameObject().AddComponent<Orvane::Cloud::UIButtonCloud>();
  cloudButton.iconImage = &Icon(scene, cloud.transform(), "Icon", "Cloud", {0.0f, 0.5f}, {14.0f, 0.0f}, 72.0f);
  // The on and off captions lie in exactly the same place, so only one of them may be visible at a
  // time.
  cloudButton.textOn = &Caption(scene, cloud.transform(), "On", "CloudOn", PanelRow, 100.0f).gameObject();
  cloudButton.textOff = &Caption(scene, cloud.transform(), "Off", "CloudOff", PanelRow, 100.0f).gameObject();
  cloudButton.SetColours();
  cloud.gameObject().AddComponent<Orvane::Localisation::UIRightToLeftMirror>();

  // The rows start switched off and are handed to the tween, the switch before the status row. A
  // row added to the panel has to join this list as well.
  for (engine::GameObject* row : {&cloud.gameObject(), &statusRow}) {
    online.objectsToTween.emplace_back(row->GetComponent<engine::RectTransform>());
    row->SetActive(false);
  }

  // The two buttons in the lower left corner, as the language button sits in the lower right.
  engine::Button& open = UiBuild::Button(scene, "LeaderboardButton", s, "", ButtonColour, {0.0f, 0.0f}, {300.0f, 90.0f},
                                         {40.0f, BarY});
  Icon(scene, open.transform(), "Icon", "Leaderboard", {0.0f, 0.5f}, {10.0f, 0.0f}, 70.0f);
  Caption(scene, open.transform(), "Caption", "Leaderboard", {300.0f, 90.0f}, 84.0f);
  open.gameObject().AddComponent<Orvane::Localisation::UIRightToLeftMirror>();
  // The leaderboard button ends at 40 + 300 = 340, so 356 leaves a gap of 16; widening that button
  // means moving this one.
  engine::Button& onlineButton = UiBuild::Button(scene, "OnlineButton", s, "", ButtonColour, {0.0f, 0.0f}, {90.0f, 90.0f},
                                                 {356.0f, BarY});
  Icon(scene, onlineButton.transform(), "Icon", "Cloud", {0.5f, 0.5f}, Vec2{0.0f}, 70.0f);

  engine::Ref<Orvane::Tween::UISocialMenu> social(&menu);
  engine::Ref<Orvane::Tween::WindowTween> window(&leaderboard);
  engine::Ref<Orvane::Tween::ScaleTween> onlinePanel(&online);
  open.onClick.AddListener([social, window] {
    if (social && window) social->ShowSocialMenu(window.Get());
  });
  onlineButton.onClick.AddListener([social, onlinePanel] {
    if (social && onlinePanel) social->ShowSocialMenu(onlinePanel.Get());
  });
  for (engine::Button* b : {&open, &onlineButton}) b->gameObject().AddComponent<Orvane::UI::UIButton>();

  // The local service has no screens of its own: its leaderboard screen is this window.
  Orvane::Cloud::LocalSocialPlatform::leaderboardScreen = [social, window] {
    if (social && window && !window->CheckOpen()) social->ShowSocialMenu(window.Get());
  };
}
