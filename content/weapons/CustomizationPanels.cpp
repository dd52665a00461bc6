/*
 * Gives the nuke and bomb buttons of a weapon menu a hidden window for tuning blast force and
 * radius, plus a small icon on the button itself. The entry function walks the weapons under the
 * root and picks a panel type and limits by object name. The template then builds the window,
 * hands its texts to the panel component, and leaves two callbacks on the weapon that show and
 * hide the window.
 */
#include "content/weapons/CustomizationPanels.h"

#include <functional>
#include <string>

#include "content/scenes/UiBuild.h"
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/ui/Menu.h"
#include "game/ui/UIWeapon.h"
#include "game/ui/customization/UICustomizationBomb.h"
#include "game/ui/customization/UICustomizationNuke.h"

namespace {

using engine::Color;
using engine::Vec2;

const Color Backing(0.08f, 0.1f, 0.13f, 0.94f);
const Color ButtonColour = Color::FromHex(0x2F3A40);

/// A row: caption, minus, value, plus. Returns the value's text.
engine::Text& ValueRow(engine::Scene& scene, engine::Transform& panel, const std::string& name, const std::string& caption, float y,
                       std::function<void(float)> update, float step) {
  // Offsets run from the panel's top left, so a lower row has a more negative y. Caption 20 to
  // 270, minus 280 to 360, value 370 to 500 and plus 510 to 590 fit the 610 wide window; widening
  // one part means moving those after it.
  engine::Text& label = UiBuild::Label(scene, name + "Caption", panel, caption, 34.0f, {0.0f, 1.0f}, {250.0f, 80.0f}, {20.0f, y});
  label.alignment = engine::TextAnchor::MiddleLeft;
  label.raycastTarget = false;
  label.bestFit = true;
  label.minSize = 18.0f;
  label.maxSize = 34.0f;
  auto button = [&](const std::string& n, const char* text, float x, float signedStep) {
    engine::Button& b = UiBuild::Button(scene, n, panel, text, ButtonColour, {0.0f, 1.0f}, {80.0f, 80.0f}, {x, y});
    b.gameObject().tag = UICustomizationBase::ButtonTag;
    // The listener outlives this call, so it copies the update function and the step instead of
    // referring to the locals.
    b.onClick.AddListener([update, signedStep] { update(signedStep); });
  };
  button(name + "Minus", "-", 280.0f, -step);
  // The value starts empty; the row only creates the text, and the caller passes it to the panel
  // component.
  engine::Text& value = UiBuild::Label(scene, name + "Value", panel, "", 36.0f, {0.0f, 1.0f}, {130.0f, 80.0f}, {370.0f, y});
  value.raycastTarget = false;
  button(name + "Plus", "+", 510.0f, step);
  return value;
}

// Panel must offer the force and radius fields, both update methods and the reset used below.
template <class Panel>
void Build(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon, float forceStep, float radiusStep, float maxForce) {
  // The weapon's object name serves both as the prefix of the window's name and as the text table
  // key for its title.
  const std::string name = weapon.gameObject().name;
  engine::GameObject& go = UiBuild::Rect(scene, name + "Customization", root, {0.5f, 0.5f}, {610.0f, 330.0f}, {0.0f, 120.0f});
  auto& backing = go.AddComponent<engine::Image>();
  backing.sprite = engine::SpriteFactory::RoundedRect({200.0f, 200.0f}, 24.0f);
  backing.type = engine::Image::Type::Sliced;
  backing.color = Backing;
  engine::Transform& t = go.transform();
  engine::Text& title = UiBuild::Label(scene, "Title", t, Orvane::Localisation::TextTable::Get(name), 40.0f, {0.5f, 1.0f},
                                       {560.0f, 60.0f}, {0.0f, -10.0f});
  title.raycastTarget = false;
  auto& panel = go.AddComponent<Panel>();
  // The forces were retuned above the panels' usual 1000 (the nuke's default is 1900): the
  // maximum leaves room above the default, so a raise never weakens the weapon.
  panel._weaponBaseFields._maxForceExplosion = maxForce;
  // The button listeners test this reference before each call, so a press does nothing once it no
  // longer holds a panel.
  engine::Ref<Panel> ref = &panel;
  panel._weaponBaseFields._forceExplosion = &ValueRow(scene, t, "Force", "Force", -75.0f, [ref](float s) {
    if (ref) ref->UpdateExplosionForce(s);
  }, forceStep);
  panel._weaponBaseFields._blastRadius = &ValueRow(scene, t, "Radius", "Radius", -160.0f, [ref](float s) {
    if (ref) ref->UpdateBlastRadius(s);
  }, radiusStep);
  engine::Button& reset = UiBuild::Button(scene, "Reset", t, "Reset", Color::FromHex(0xE8743B), {0.5f, 0.0f}, {220.0f, 70.0f},
                                          {0.0f, 15.0f});
  reset.gameObject().tag = UICustomizationBase::ButtonTag;
  reset.onClick.AddListener([ref] {
    if (ref) ref->ResetCustomizationValues();
  });
  // The window starts hidden and is opened only through the weapon's activation callback set
  // below.
  go.SetActive(false);

  // The cog on the weapon's button, shown while the weapon is selected.
  auto& cog = UiBuild::Rect(scene, "CustomizationIcon", weapon.gameObject().transform(), {1.0f, 1.0f}, {40.0f, 40.0f}, {-4.0f, -4.0f})
                  .AddComponent<engine::Image>();
  cog.sprite = UiBuild::Icon("Settings");
  cog.raycastTarget = false;
  cog.gameObject().SetActive(false);
  weapon._customizationIcon = &cog.gameObject();
  engine::Ref<engine::GameObject> window = &go;
  weapon._onActivateCustomizationMenu = [window] {
    if (window) window->SetActive(true);
  };
  weapon._onDeactivateCustomizationMenu = [window] {
    if (window) window->SetActive(false);
  };
}

}  // namespace

void AddCustomizationPanels(engine::Scene& scene, engine::Transform& root) {
  for (UIWeapon* weapon : root.gameObject().GetComponentsInChildren<UIWeapon>(true)) {
    const std::string& name = weapon->gameObject().name;
    // Names must match exactly, and a weapon with another name gets no panel. The numbers are
    // force step, radius step and maximum force, so one press asks for 100 more or less force here
    // but 50 for the bomb.
    if (name == "Nuke") Build<UICustomizationNuke>(scene, root, *weapon, 100.0f, 2.0f, 4000.0f);
    if (name == "Bomb") Build<UICustomizationBomb>(scene, root, *weapon, 50.0f, 1.0f, 1500.0f);
  }
}
