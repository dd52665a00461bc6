#include "content/weapons/WeaponMenuContent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/city/CityTemplates.h"
#include "content/terrain/TerrainContent.h"
#include "content/scenes/BackdropLayers.h"
#include "content/scenes/UiBuild.h"
#include "content/weapons/WeaponRegistry.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptArguments.h"
#include "engine/base/Strings.h"
#include "engine/base/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/AudioController.h"
#include "game/city/CityIndex.h"
#include "game/core/Game.h"
#include "game/core/InputProcess.h"
#include "game/terrain/BackdropChoice.h"
#include "game/terrain/SkyChanger.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/ui/CloseBtnOnEscape.h"
#include "game/ui/HudLayout.h"
#include "game/ui/Joystick.h"
#include "game/ui/Menu.h"
#include "game/ui/PanelHotkeys.h"
#include "game/ui/ReadableCaption.h"
#include "game/ui/UIDragAndDropWorld.h"
#include "game/ui/TargetMarker.h"
#include "content/weapons/CustomizationPanels.h"
#include "game/ui/UIWeapon.h"
#include "game/ui/UIWeaponMenu.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/WindowTween.h"

namespace {

using engine::Color;
using engine::SpriteFactory;
using engine::Vec2;

constexpr float ButtonSize = 150.0f;
constexpr float ButtonGap = 14.0f;

/// `select NAME`: presses the button of the weapon named NAME.
std::string SelectCommand(const engine::ScriptEvent& e) {
  if (e.args.size() != 1) return "select needs a weapon name (line " + std::to_string(e.line) + ")";
  // Buttons of a closed panel are switched off: look among those too.
  Menu* menu = Menu::instance.Get();
  if (!menu) return "select: no weapon menu in this scene";
  for (UIWeapon* weapon : menu->gameObject().GetComponentsInChildren<UIWeapon>(true)) {
    if (!engine::EqualsIgnoringCase(weapon->gameObject().name, e.args[0])) continue;
    if (auto* button = weapon->gameObject().GetComponent<engine::Button>()) {
      button->onClick.Invoke();
      return {};
    }
  }
  return "select: no weapon button named " + e.args[0];
}

struct WeaponButtonLook {
  const char* templateName;
  const char* displayNameKey;
  std::shared_ptr<engine::Sprite> icon;
};

engine::Image& IconImage(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                         std::shared_ptr<engine::Sprite> sprite, Vec2 size, Vec2 position = Vec2{0.0f}) {
  auto& image = UiBuild::Rect(scene, name, parent, {0.5f, 0.5f}, size, position).AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.raycastTarget = false;
  return image;
}

UIWeapon& WeaponButton(engine::Scene& scene, engine::Transform& panel, Menu& menu, const WeaponButtonLook& look, int slot) {
  // Centred on its place in the panel; the HUD layout puts it in the panel's grid.
  const Vec2 position{ButtonGap + static_cast<float>(slot) * (ButtonSize + ButtonGap) + ButtonSize * 0.5f,
                      ButtonGap + ButtonSize * 0.5f};
  engine::Button& button = UiBuild::Button(scene, look.templateName, panel, "", menu._unselectedColour, {0.0f, 0.0f},
                                           {ButtonSize, ButtonSize}, position);
  button.gameObject().GetComponent<engine::RectTransform>()->pivot = Vec2{0.5f};
  engine::GameObject& go = button.gameObject();
  auto& ui = go.AddComponent<UIWeapon>();
  ui.background = go.GetComponent<engine::Image>();
  // The icon above, the caption below it, neither reaching into the other.
  engine::Image& icon = IconImage(scene, go.transform(), "Icon", look.icon, {84.0f, 84.0f}, {0.0f, 24.0f});
  icon.color = menu._unselectedIconColour;
  ui.icon = &icon;
  // A name of two words may take two lines under the icon; a word is never split.
  engine::Text& caption = UiBuild::Label(scene, "Caption", go.transform(), Orvane::Localisation::TextTable::Get(look.displayNameKey),
                                         26.0f, {0.5f, 0.0f}, {ButtonSize - 8.0f, 50.0f}, {0.0f, 5.0f});
  caption.raycastTarget = false;
  caption.bestFit = true;
  caption.minSize = 13.0f;
  caption.maxSize = 26.0f;
  caption.lineSpacing = 0.85f;
  caption.gameObject().AddComponent<ReadableCaption>()._backing = ui.background;
  engine::Image& cooldown = IconImage(scene, go.transform(), "Cooldown", SpriteFactory::RoundedRect({ButtonSize, ButtonSize}, 10.0f),
                                      {ButtonSize, ButtonSize});
  cooldown.color = Color(0.0f, 0.0f, 0.0f, 0.55f);
  cooldown.type = engine::Image::Type::Filled;
  cooldown.fillMethod = engine::Image::FillMethod::Radial360;
  cooldown.fillAmount = 0.0f;
  ui._cooldown = &cooldown;

  auto* weapon = engine::Templates::Get(look.templateName).GetComponent<FireWeaponBase>();
  menu._weaponIndex.emplace_back(weapon);
  engine::Ref<Menu> menuRef = &menu;
  engine::Ref<UIWeapon> uiRef = &ui;
  engine::Ref<FireWeaponBase> weaponRef = weapon;
  // The weapon first, then the button, so that a deselecting tap has the last word.
  button.onClick.AddListener([menuRef, uiRef, weaponRef] {
    Menu* m = menuRef.Get();
    if (!m) return;
    m->OnWeaponSelected(weaponRef.Get());
    m->OnWeaponButtonSelected(uiRef.Get());
  });
  return ui;
}

/// `city INDEX`: plays that city at once (stored under "City", the play scene reloaded),
/// so that a demo can start on any city without the fade of the city buttons.
std::string CityCommand(const engine::ScriptEvent& e) {
  engine::ScriptArguments a(e, "a city index");
  const int index = a.Integer("INDEX", 0, CityIndex::Count() - 1);
  if (!a.Done()) return a.Error();
  CityIndex::Store(index);
  engine::SceneManager::LoadScene("VezazIduv");
  return {};
}


/// Where the privacy button takes the player: the game's privacy policy page.
constexpr const char* PrivacyPolicyUrl = "https://example.org/rubbletown/privacy";

/// A round control with an icon on it, for the big thumb buttons.
engine::Button& RoundButton(engine::Scene& scene, const std::string& name, engine::Transform& parent, float size,
                            const Color& colour, Vec2 anchor, Vec2 position) {
  engine::Button& b = UiBuild::Button(scene, name, parent, "", colour, anchor, {size, size}, position);
  b.gameObject().GetComponent<engine::Image>()->sprite = SpriteFactory::Circle(size);
  return b;
}

/// The detonator of the placed charges: hidden until the first charge sticks.
void AddDetonator(engine::Scene& scene, engine::Transform& root, Menu& menu) {
  // At the left edge, half-way up: clear of the bottom bar, its panels and the steering window.
  engine::Button& b = RoundButton(scene, "C4Button", root, 170.0f, Color::FromHex(0xD7263D), {0.0f, 0.5f}, {30.0f, 0.0f});
  IconImage(scene, b.transform(), "Icon", UiBuild::Icon("Detonator"), {120.0f, 120.0f});
  engine::Ref<Menu> menuRef = &menu;
  b.onClick.AddListener([menuRef] {
    if (menuRef) menuRef->TriggerC4Button();
  });
  menu._c4Button = &b.gameObject();
  b.gameObject().SetActive(false);
}

/// Window 2: the A and B buttons of whatever the player steers, and the button that
/// sends it away, in one low row that takes the corner of the weather and background
/// buttons while it shows (the HUD layout places it and hides those). B acts while held.
void AddSteeringWindow(engine::Scene& scene, engine::Transform& root, Menu& menu) {
  // No wider than the corner cluster, whose place it takes.
  engine::GameObject& window = UiBuild::Rect(scene, "SteeringWindow", root, {1.0f, 0.0f}, {480.0f, 190.0f}, {-30.0f, 30.0f});
  window.GetComponent<engine::RectTransform>()->pivot = {1.0f, 0.0f};
  window.transform().SetLocalScale(engine::Vec3{0.0f});
  engine::Ref<Menu> menuRef = &menu;

  engine::Button& a = RoundButton(scene, "AButton", window.transform(), 190.0f, Color::FromHex(0x3FA34D), {1.0f, 0.0f},
                                  {0.0f, 0.0f});
  IconImage(scene, a.transform(), "Icon", UiBuild::Icon("SteerA"), {130.0f, 130.0f});
  a.onClick.AddListener([menuRef] {
    if (menuRef) menuRef->TripodFireA();
  });

  engine::Button& b = RoundButton(scene, "BButton", window.transform(), 160.0f, Color::FromHex(0xE8743B), {1.0f, 0.0f},
                                  {-205.0f, 15.0f});
  IconImage(scene, b.transform(), "Icon", UiBuild::Icon("SteerB"), {112.0f, 112.0f});
  auto& hold = b.gameObject().AddComponent<engine::EventTrigger>();
  hold.onPointerDown.AddListener([menuRef] {
    if (menuRef) menuRef->TripodFireBStart();
  });
  hold.onPointerUp.AddListener([menuRef] {
    if (menuRef) menuRef->TripodFireBStop();
  });

  // The small one at the far end, raised a little, away from the thumb on B.
  engine::Button& away = RoundButton(scene, "RemoveButton", window.transform(), 100.0f, Color::FromHex(0x5B6770),
                                     {1.0f, 0.0f}, {-380.0f, 90.0f});
  IconImage(scene, away.transform(), "Icon", UiBuild::Icon("SteerRemove"), {64.0f, 64.0f});
  away.onClick.AddListener([menuRef] {
    if (menuRef) menuRef->RemoveTripod();
  });
}

/// The stick of whatever the player steers: a ring with a knob, bottom left above the bar
/// (the HUD layout places it), shown while the steering window is. Drawn under the panels,
/// so an open panel keeps its buttons.
engine::RectTransform& AddJoystick(engine::Scene& scene, engine::Transform& root) {
  constexpr float Size = 300.0f, KnobSize = 128.0f;
  engine::GameObject& holder = UiBuild::Rect(scene, "Joystick", root, {0.0f, 0.0f}, {Size, Size}, {30.0f, 170.0f});
  auto& holderRect = *holder.GetComponent<engine::RectTransform>();
  holderRect.pivot = Vec2{0.0f};
  holder.transform().SetAsFirstSibling();
  auto& stick = holder.AddComponent<Joystick>();

  engine::GameObject& base = UiBuild::Rect(scene, "JoystickBase", holder.transform(), {0.5f, 0.5f}, {Size, Size});
  auto& disc = base.AddComponent<engine::Image>();
  disc.sprite = SpriteFactory::Circle(Size);
  disc.color = Color{0.08f, 0.1f, 0.13f, 0.35f};
  engine::Image& rim = IconImage(scene, base.transform(), "Rim", SpriteFactory::Ring(Size, 8.0f), {Size, Size});
  rim.color = Color{0.92f, 0.95f, 0.97f, 0.55f};
  // Four small arrows round the rim say which way the knob goes.
  const SpriteFactory::Direction ways[] = {SpriteFactory::Direction::Right, SpriteFactory::Direction::Up,
                                           SpriteFactory::Direction::Left, SpriteFactory::Direction::Down};
  const Vec2 at[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}};
  for (int i = 0; i < 4; ++i) {
    const bool across = i % 2 == 0;
    const Vec2 size = across ? Vec2{30.0f, 26.0f} : Vec2{26.0f, 30.0f};
    engine::Image& arrow = IconImage(scene, base.transform(), "Way" + std::to_string(i),
                                     SpriteFactory::Arrow(size, ways[i]), size, at[i] * (Size * 0.5f - 34.0f));
    arrow.color = Color{0.92f, 0.95f, 0.97f, 0.5f};
  }
  engine::Image& knob = IconImage(scene, base.transform(), "JoystickKnob", SpriteFactory::Circle(KnobSize), {KnobSize, KnobSize});
  knob.color = Color{0.93f, 0.95f, 0.97f, 0.88f};
  engine::Image& cap = IconImage(scene, knob.transform(), "Cap", SpriteFactory::Ring(KnobSize * 0.62f, 6.0f),
                                 {KnobSize * 0.62f, KnobSize * 0.62f});
  cap.color = Color{0.35f, 0.4f, 0.46f, 0.6f};

  stick._base = base.GetComponent<engine::RectTransform>();
  stick._knob = knob.gameObject().GetComponent<engine::RectTransform>();
  return holderRect;
}

/// The menu's windows: "WindowShow" picks the one shown (0 none, 2 steering), each
/// growing into place; "HideUI" is kept for the interface's hide switch.
std::shared_ptr<engine::AnimatorController> MenuWindows() {
  auto clip = [](const char* name, float from, float to) {
    auto c = std::make_shared<engine::AnimationClip>(name);
    c->SetVec3("SteeringWindow", "", "localScale", {{0.0f, engine::Vec3{from}}, {0.15f, engine::Vec3{to}}});
    return c;
  };
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("WindowShow", engine::AnimatorParameterType::Int, 0.0f);
  controller->AddParameter("HideUI", engine::AnimatorParameterType::Bool, 0.0f);
  controller->AddState("Closed", clip("CloseWindows", 0.0f, 0.0f));
  controller->AddState("Steering", clip("OpenSteering", 0.0f, 1.0f));
  controller->defaultState = "Closed";
  controller->AddAnyStateTransition("Steering").Equals("WindowShow", 2.0f);
  // Closing blends the open window down to nothing.
  controller->AddAnyStateTransition("Closed").NotEqual("WindowShow", 2.0f).Duration(0.12f);
  return controller;
}

}  // namespace

void RegisterWeaponContent() {
  WeaponRegistry::DeclareAll();
  engine::ScriptCommands::Register("select", SelectCommand);
  engine::ScriptCommands::Register("city", CityCommand);
}

Menu& AddWeaponMenuToPlayScene(engine::Scene& scene, engine::Transform& canvas, InputProcess& input) {
  engine::GameObject& root = UiBuild::Rect(scene, "WeaponMenu", canvas, {0.0f, 0.0f}, {1920.0f, 1080.0f});
  auto& rootRect = *root.GetComponent<engine::RectTransform>();
  rootRect.pivot = {0.0f, 0.0f};
  // Over the whole canvas, whatever the screen's shape: the right-hand buttons keep to its edge.
  rootRect.anchorMin = {0.0f, 0.0f};
  rootRect.anchorMax = {1.0f, 1.0f};
  rootRect.sizeDelta = {0.0f, 0.0f};
  // The animator first: the menu takes it when it is created.
  root.AddComponent<engine::Animator>().controller = MenuWindows();
  Menu& menu = root.AddComponent<Menu>();
  menu._inputProcess = &input;
  // The icons keep their own colours; selection shows on the button's backing.
  menu._unselectedIconColour = Color::White();
  menu._selectedIconColour = Color::White();

  auto& layout = root.AddComponent<HudLayout>();
  layout._margin = 30.0f;
  layout._gap = ButtonGap;
  root.AddComponent<PanelHotkeys>()._layout = &layout;
  auto& categories = root.AddComponent<Orvane::Tween::UIWeaponMenu>();
  categories.menu = &menu;
  engine::Ref<Orvane::Tween::UIWeaponMenu> categoriesRef = &categories;

  // A category: its button on the bottom bar (icon and name) and the panel it slides up.
  auto addCategory = [&](const std::string& name, const char* icon, float width) -> HudLayout::Panel& {
    engine::GameObject& panel = UiBuild::Rect(scene, name + "Panel", root.transform(), {0.0f, 0.0f}, {ButtonSize, ButtonSize});
    panel.AddComponent<engine::Image>().color = Color(0.1f, 0.13f, 0.16f, 0.55f);
    engine::Button& button = UiBuild::Button(scene, name + "Button", root.transform(), "", menu._unselectedColour,
                                             {0.0f, 0.0f}, {width, 90.0f});
    // The icon at the left end, the name filling the rest: the layout may narrow the button.
    engine::Image& iconImage = IconImage(scene, button.transform(), "Icon", UiBuild::Icon(icon), {62.0f, 62.0f});
    auto* iconRect = iconImage.gameObject().GetComponent<engine::RectTransform>();
    iconRect->anchorMin = iconRect->anchorMax = iconRect->pivot = Vec2{0.0f, 0.5f};
    iconRect->anchoredPosition = {10.0f, 0.0f};
    engine::Text& caption = UiBuild::Label(scene, "Caption", button.transform(), Orvane::Localisation::TextTable::Get(name),
                                           38.0f, {0.0f, 0.5f}, {width - 100.0f, 80.0f});
    auto* captionRect = caption.gameObject().GetComponent<engine::RectTransform>();
    captionRect->anchorMin = {0.0f, 0.0f};
    captionRect->anchorMax = {1.0f, 1.0f};
    captionRect->pivot = Vec2{0.5f};
    captionRect->SetOffsetMin({78.0f, 5.0f});
    captionRect->SetOffsetMax({-6.0f, -5.0f});
    caption.raycastTarget = false;
    caption.bestFit = true;
    // Two words may take two lines; a word is never broken inside itself, and the longest
    // single words of the 22 languages ("Zwaartekracht", "Luftfahrzeuge") still fit at the
    // smallest size.
    caption.minSize = 13.0f;
    caption.maxSize = 24.0f;
    caption.lineSpacing = 0.9f;
    caption.gameObject().AddComponent<ReadableCaption>()._backing = button.gameObject().GetComponent<engine::Image>();
    // The panel grows up from the bar, then its buttons pop in one after another.
    auto& contents = panel.AddComponent<Orvane::Tween::ScaleTween>();
    contents.length = 0.3f;
    contents.scaleInCurve = Orvane::Tween::ScaleTween::PopInCurve();
    auto& slide = panel.AddComponent<Orvane::Tween::WindowTween>();
    engine::Ref<Orvane::Tween::Tween> slideRef = &slide;
    auto toggle = [categoriesRef, slideRef] {
      if (categoriesRef && slideRef) categoriesRef->ShowWeaponMenu(slideRef.Get());
    };
    button.onClick.AddListener(toggle);
    // The open panel is the last window for the back key: escape closes it before it
    // leaves the city. The control has no graphic; only the key presses it.
    engine::GameObject& back = UiBuild::Rect(scene, name + "CloseOnEscape", panel.transform(), {1.0f, 1.0f}, Vec2{0.0f});
    back.AddComponent<engine::Button>().onClick.AddListener(toggle);
    back.AddComponent<CloseBtnOnEscape>();
    back.SetActive(false);
    categories.AddCategory(&slide, button.gameObject().GetComponent<engine::Image>(), &back);
    layout._categoryButtons.emplace_back(button.gameObject().GetComponent<engine::RectTransform>());
    HudLayout::Panel& entry = layout._panels.emplace_back();
    entry.rect = panel.GetComponent<engine::RectTransform>();
    entry.tween = &slide;
    return entry;
  };

  // The declared weapon categories, each with its weapons in their menu order; a
  // category without weapons gets no button.
  for (const WeaponCategoryDeclaration& category : WeaponRegistry::Categories()) {
    std::vector<WeaponButtonLook> looks;
    for (const WeaponDeclaration* w : WeaponRegistry::InCategory(category.name))
      looks.push_back({w->Name().c_str(), w->menu.displayNameKey.c_str(), UiBuild::Icon(w->IconName())});
    if (looks.empty()) continue;
    HudLayout::Panel& entry = addCategory(category.name, category.IconName().c_str(), category.buttonWidth);
    engine::Transform& panel = entry.rect->gameObject().transform();
    int slot = 0;
    for (const WeaponButtonLook& look : looks) {
      UIWeapon& button = WeaponButton(scene, panel, menu, look, slot++);
      entry.buttons.emplace_back(button.gameObject().GetComponent<engine::RectTransform>());
      // A drag from the button into the world lets go of the panel.
      auto& drag = button.gameObject().AddComponent<UIDragAndDropWorld>();
      drag._inputProcess = &input;
      drag._menu = &menu;
      drag._menuPanel = &panel.gameObject();
    }
    entry.cell = {ButtonSize, ButtonSize};
  }

  // Category: the cities, each button restarting the level on that city.
  {
    HudLayout::Panel& cities = addCategory("Cities", "Cities", WeaponCategoryDeclaration{}.buttonWidth);
    const auto& cityNames = CityTemplates::CityNames();
    const Vec2 citySize{220.0f, 80.0f};
    // The city being played shows selected, like the chosen weapon.
    const int playing = CityIndex::Stored() / TerrainWeatherChoices;
    for (size_t t = 0; t < cityNames.size(); ++t) {
      const bool current = static_cast<int>(t) == playing;
      engine::Button& city = UiBuild::Button(scene, "City" + cityNames[t], cities.rect->gameObject().transform(), "",
                                             current ? menu._selectedColour : menu._unselectedColour, {0.0f, 0.0f}, citySize);
      // Two words go on two lines rather than shrinking; a word is never split.
      engine::Text& name = UiBuild::Label(scene, "Caption", city.transform(), Orvane::Localisation::TextTable::Get(cityNames[t]),
                                          30.0f, {0.5f, 0.5f}, citySize - Vec2{16.0f, 8.0f});
      name.raycastTarget = false;
      name.bestFit = true;
      name.minSize = 18.0f;
      name.maxSize = 30.0f;
      name.gameObject().AddComponent<ReadableCaption>()._backing = city.gameObject().GetComponent<engine::Image>();
      const int index = static_cast<int>(t) * 3;
      city.onClick.AddListener([index] {
        if (Game* game = Game::Instance.Get()) game->RestartLevel(index);
      });
      cities.buttons.emplace_back(city.gameObject().GetComponent<engine::RectTransform>());
    }
    cities.cell = citySize;
    cities.maxColumns = 4;
  }
  // Each panel's buttons pop in the order they read.
  for (HudLayout::Panel& entry : layout._panels)
    if (entry.rect)
      if (auto* contents = entry.rect->gameObject().GetComponent<Orvane::Tween::ScaleTween>()) contents->objectsToTween = entry.buttons;

  // The corner cluster: the sound button and the three weathers below, the three
  // backgrounds above them.
  constexpr float Choice = 110.0f, ChoicePitch = 125.0f;
  engine::GameObject& corner = UiBuild::Rect(scene, "ChoicesCluster", root.transform(), {1.0f, 0.0f},
                                             {Choice + 3.0f * ChoicePitch, Choice + ChoicePitch});
  layout._cornerCluster = corner.GetComponent<engine::RectTransform>();
  // A square choice button at (column, row) of the cluster, counted from its bottom-left.
  auto choice = [&](const std::string& name, int column, int row) -> engine::Button& {
    engine::Button& b = UiBuild::Button(scene, name, corner.transform(), "", menu._unselectedColour, {0.0f, 0.0f},
                                        {Choice, Choice});
    auto* rect = b.gameObject().GetComponent<engine::RectTransform>();
    rect->pivot = Vec2{0.5f};
    rect->anchoredPosition = {Choice * 0.5f + static_cast<float>(column) * ChoicePitch,
                              Choice * 0.5f + static_cast<float>(row) * ChoicePitch};
    return b;
  };

  // Weather: three choices, each showing the preset it picks in this city.
  const int cityIndex = engine::KeyValueStore::GetInt("City", 0);
  for (int i = 0; i < 3; ++i) {
    engine::Button& w = choice("Weather" + std::to_string(i), 3 - i, 0);
    IconImage(scene, w.transform(), "Icon", UiBuild::Icon(WeatherIconName(cityIndex + i)), {84.0f, 84.0f});
    menu._weatherIndex.emplace_back(w.gameObject().GetComponent<engine::Image>());
    engine::Ref<Menu> menuRef = &menu;
    w.onClick.AddListener([menuRef, i] {
      if (!menuRef) return;
      menuRef->OnWeatherSelect(i);
      if (SkyChanger* sky = SkyChanger::Instance.Get()) sky->SetScene(i);
    });
  }

  // Background: above the weather buttons. The backdrops are geometry, not pictures: each
  // button also shows its layers (the menu's picture swap has no picture to swap).
  BackdropChoice& backdrop = AddBackdropLayers(scene, cityIndex / TerrainWeatherChoices);
  engine::Ref<BackdropChoice> backdropRef = &backdrop;
  for (int i = 0; i < static_cast<int>(backdrop._choices.size()); ++i) {
    engine::Button& b = choice("Background" + std::to_string(i), 3 - i, 1);
    const char* icons[] = {"BackgroundNone", "BackgroundHills", "BackgroundSkyline"};
    engine::Image& icon = IconImage(scene, b.transform(), "Icon", UiBuild::Icon(icons[std::min(i, 2)]), {84.0f, 84.0f});
    icon.color = menu._unselectedIconColour;
    menu._backgroundIndex.emplace_back(b.gameObject().GetComponent<engine::Image>());
    engine::Ref<Menu> menuRef = &menu;
    b.onClick.AddListener([menuRef, backdropRef, i] {
      if (menuRef) menuRef->OnBackgroundSelect(i);
      if (backdropRef) backdropRef->Show(i);
    });
  }

  engine::Button& volume = choice("SoundButton", 0, 0);
  menu._volumeOn = UiBuild::Icon("SoundOn");
  menu._volumeOff = UiBuild::Icon("SoundOff");
  menu._volumeIcon = &IconImage(scene, volume.transform(), "Icon", AudioController::_soundOn ? menu._volumeOn : menu._volumeOff, {84.0f, 84.0f});
  engine::Ref<Menu> menuRef = &menu;
  volume.onClick.AddListener([menuRef] {
    if (menuRef) menuRef->OnVolumeSelected();
  });

  AddCustomizationPanels(scene, root.transform());
  AddDetonator(scene, root.transform(), menu);
  AddSteeringWindow(scene, root.transform(), menu);
  layout._joystick = &AddJoystick(scene, root.transform());
  if (engine::Transform* window = root.transform().Find("SteeringWindow"))
    layout._steeringWindow = window->gameObject().GetComponent<engine::RectTransform>();
  menu._privacyPolicyUrl = PrivacyPolicyUrl;

  // The target mark: where the last tap threw a projectile.
  {
    engine::Image& mark = IconImage(scene, root.transform(), "TargetMarker", UiBuild::Icon("TargetMarker"), {72.0f, 72.0f});
    auto* rect = mark.gameObject().GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = Vec2{0.0f};
    mark.color.a = 0.0f;
    auto& marker = mark.gameObject().AddComponent<TargetMarker>();
    marker._image = &mark;
    menu._targetMarker = &marker;
  }

  // Aiming arrows: hidden until a drag to aim.
  for (int i = 0; i < 3; ++i) {
    engine::Image& arrow = IconImage(scene, root.transform(), "Arrow" + std::to_string(i),
                                     SpriteFactory::Arrow({60.0f, 40.0f}, SpriteFactory::Direction::Right), {60.0f, 40.0f});
    auto* rect = arrow.gameObject().GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = Vec2{0.0f};
    arrow.color = menu._arrowsHide;
    menu._arrows.emplace_back(&arrow);
  }
  // The stored choices were coloured before the buttons existed.
  menu.OnWeatherSelect(engine::KeyValueStore::GetInt("Weather", 0));
  menu.OnBackgroundSelect(engine::KeyValueStore::GetInt("Background", 0));
  return menu;
}

std::vector<engine::Ref<engine::GameObject>> DeclaredWeaponsList() {
  std::vector<engine::Ref<engine::GameObject>> list;
  for (const WeaponDeclaration* w : WeaponRegistry::MenuWeapons()) list.emplace_back(&engine::Templates::Get(w->Name()));
  return list;
}
