/*
 * Builds a settings panel for each recognised weapon button in a menu and wires it to that button.
 * A weapon's object name picks its setup function, which describes the adjustable values as rows
 * and hands them to one shared builder. That builder creates the window, binds the value texts to
 * the weapon's panel component, connects plus, minus and reset to it, and stores opening and
 * closing callbacks on the weapon. Limits that differ from the panel's defaults are set afterwards
 * on the panel the builder returns. The weapon buttons must already exist under the root when this
 * runs.
 */
#include "content/weapons/CustomizationPanels.h"

#include <functional>
#include <string>
#include <vector>

#include "content/scenes/ScreenWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/ui/Menu.h"
#include "game/ui/UIWeapon.h"
#include "game/ui/customization/UICustomizationAntimatterExplosion.h"
#include "game/ui/customization/UICustomizationBlackHole.h"
#include "game/ui/customization/UICustomizationBomb.h"
#include "game/ui/customization/UICustomizationC4.h"
#include "game/ui/customization/UICustomizationClusterBomb.h"
#include "game/ui/customization/UICustomizationEarthquake.h"
#include "game/ui/customization/UICustomizationFirework.h"
#include "game/ui/customization/UICustomizationHurricane.h"
#include "game/ui/customization/UICustomizationMeteor.h"
#include "game/ui/customization/UICustomizationNuke.h"
#include "game/ui/customization/UICustomizationParticleBeam.h"
#include "game/ui/customization/UICustomizationTsunami.h"
#include "game/ui/customization/UICustomizationUFO.h"
#include "game/ui/customization/UICustomizationVolcano.h"

namespace {

using engine::Color;
using engine::Vec2;
using Orvane::Localisation::TextTable;

const Color ButtonColour = Color::FromHex(0x2F3A40);

// Canvas units of the panel's parts.
constexpr float PanelWidth = 720.0f;
constexpr float TitleHeight = 80.0f;
// Distance from one row's top to the next. With rows 80 high it leaves a gap of 12, so it must
// stay above RowHeight or rows overlap.
constexpr float RowPitch = 92.0f;
// Also the side of the square minus and plus buttons, so raising it uses up width in the row as
// well as height.
constexpr float RowHeight = 80.0f;
constexpr float ResetHeight = 70.0f;
// The minus button, value and plus button are placed relative to this. Measured from the row's
// left edge they take 350 to 430, 440 to 590 and 600 to 680, which exactly fills the row's 680
// units; a wider caption needs a wider panel.
constexpr float CaptionWidth = 330.0f;
// Below the top bar's buttons and the score under them, clear of the weapon panels over the
// bottom bar on a wide screen and of the raised weather buttons on an upright one.
constexpr float TopOffset = 245.0f;

/// One value of a panel as its template sets it up: the buttons' name prefix, the caption's
/// text key, the signed step of its plus button, the update it is bound to and where its
/// text goes.
template <class Panel>
struct Row {
  // Prefix of the object names: "Force" gives "ForceRow", "ForceCaption", "ForceMinus",
  // "ForceValue" and "ForcePlus".
  std::string name;
  std::string captionKey;
  // Given as a positive number; the minus button passes the same amount negated.
  float step;
  // Takes the panel as an argument instead of capturing it, because rows are described before the
  // panel component exists.
  std::function<void(Panel&, float)> update;
  // Called once while building, to store the address of the value's text in the panel's matching
  // field.
  std::function<void(Panel&, engine::Text&)> bind;
};

// The key is resolved here, so the label receives finished text. Best fit lets a long translation
// shrink from 34 down to 18 to stay within the caption's width.
engine::Text& Caption(engine::Scene& scene, engine::Transform& row, const std::string& name, const std::string& key) {
  engine::Text& label =
      UiBuild::Label(scene, name + "Caption", row, TextTable::Get(key), 34.0f, {0.0f, 0.5f}, {CaptionWidth, RowHeight});
  label.alignment = engine::TextAnchor::MiddleLeft;
  label.raycastTarget = false;
  label.bestFit = true;
  label.minSize = 18.0f;
  label.maxSize = 34.0f;
  return label;
}

/// A row: caption, minus, value, plus. Returns the row's rectangle and the value's text.
template <class Panel>
std::pair<engine::GameObject*, engine::Text*> ValueRow(engine::Scene& scene, engine::Transform& panel, engine::Ref<Panel> ref,
                                                       const Row<Panel>& row, float y) {
  // Anchored to the middle of the panel's top edge, so y is negative and grows downwards. The 40
  // units taken off the width leave a margin of 20 on each side.
  engine::GameObject& go = UiBuild::Rect(scene, row.name + "Row", panel, {0.5f, 1.0f}, {PanelWidth - 40.0f, RowHeight}, {0.0f, y});
  engine::Transform& t = go.transform();
  Caption(scene, t, row.name, row.captionKey);
  auto button = [&](const std::string& n, const char* text, float x, float signedStep) {
    engine::Button& b = UiBuild::Button(scene, n, t, text, ButtonColour, {0.0f, 0.5f}, {RowHeight, RowHeight}, {x, 0.0f});
    b.gameObject().tag = UICustomizationBase::ButtonTag;
    // The listener outlives the row description, which is gone once the panel is built, so it
    // needs its own copy of the function.
    auto update = row.update;
    b.onClick.AddListener([ref, update, signedStep] {
      // The reference is tested at each press, so a button that outlasts its panel does nothing.
      if (ref) update(*ref, signedStep);
    });
  };
  button(row.name + "Minus", "-", CaptionWidth + 20.0f, -row.step);
  // Starts out empty; the caller passes this text to the row's bind function so the panel can
  // write to it.
  engine::Text& value =
      UiBuild::Label(scene, row.name + "Value", t, "", 36.0f, {0.0f, 0.5f}, {150.0f, RowHeight}, {CaptionWidth + 110.0f, 0.0f});
  value.raycastTarget = false;
  button(row.name + "Plus", "+", CaptionWidth + 270.0f, row.step);
  return {&go, &value};
}

/// The weapon's panel with its rows and reset button, switched off, and the cog on the
/// weapon's button that the menu shows while the weapon is selected. Opening the panel pops
/// its title, rows and reset button in one after another.
template <class Panel>
Panel& Build(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon, const std::vector<Row<Panel>>& rows) {
  // The weapon's object name serves twice: "Nuke" names the window "NukeCustomization" and is also
  // the text key of its title.
  const std::string name = weapon.gameObject().name;
  // Grows with the number of rows: two rows give 80 + 184 + 70 + 30 = 364. The last 30 hold the
  // reset button's offset of 18 from the bottom edge and some air above it.
  const float height = TitleHeight + RowPitch * static_cast<float>(rows.size()) + ResetHeight + 30.0f;
  engine::GameObject& go = UiBuild::Rect(scene, name + "Customization", root, {0.5f, 1.0f}, {PanelWidth, height}, {0.0f, -TopOffset});
  // The menu windows' opaque backing: a translucent one lets the city's captions ghost through.
  ScreenWindow::Backing(go);
  engine::Transform& t = go.transform();
  auto& contents = go.AddComponent<Orvane::Tween::ScaleTween>();
  contents.length = 0.2f;
  contents.scaleInCurve = Orvane::Tween::ScaleTween::PopInCurve();
  // Adds an element to the pop-in list. The calls below run in the order title, rows, reset
  // button, and that is the order of the list.
  auto element = [&](engine::GameObject& e) { contents.objectsToTween.emplace_back(e.GetComponent<engine::RectTransform>()); };

  engine::Text& title =
      UiBuild::Label(scene, "Title", t, TextTable::Get(name), 40.0f, {0.5f, 1.0f}, {PanelWidth - 60.0f, 60.0f}, {0.0f, -10.0f});
  title.raycastTarget = false;
  title.bestFit = true;
  title.minSize = 24.0f;
  title.maxSize = 40.0f;
  element(title.gameObject());
  // The component must exist before the rows are made: their buttons keep a reference to it and
  // bind writes into its fields.
  auto& panel = go.AddComponent<Panel>();
  engine::Ref<Panel> ref = &panel;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Row tops lie at -80, -172 and -264 for the first three rows.
    auto [rowObject, value] = ValueRow(scene, t, ref, rows[i], -TitleHeight - RowPitch * static_cast<float>(i));
    rows[i].bind(panel, *value);
    element(*rowObject);
  }
  engine::Button& reset = UiBuild::Button(scene, "Reset", t, TextTable::Get("CustomizeReset"), Color::FromHex(0xE8743B),
                                          {0.5f, 0.0f}, {260.0f, ResetHeight}, {0.0f, 18.0f});
  reset.gameObject().tag = UICustomizationBase::ButtonTag;
  reset.onClick.AddListener([ref] {
    if (ref) ref->ResetCustomizationValues();
  });
  element(reset.gameObject());
  // Switched off once everything is built and bound; the weapon's opening callback switches it on.
  go.SetActive(false);

  // The cog on the weapon's button, shown while the weapon is selected.
  auto& cog = UiBuild::Rect(scene, "CustomizationIcon", weapon.gameObject().transform(), {1.0f, 1.0f}, {40.0f, 40.0f}, {-4.0f, -4.0f})
                  .AddComponent<engine::Image>();
  cog.sprite = UiBuild::Icon("Settings");
  cog.raycastTarget = false;
  cog.gameObject().SetActive(false);
  // Hands the cog to the weapon, since nothing here shows it again after it is switched off above.
  weapon._customizationIcon = &cog.gameObject();
  // The callbacks below live on the weapon, so they hold references they can test instead of bare
  // pointers to the window and its tween.
  engine::Ref<engine::GameObject> window = &go;
  engine::Ref<Orvane::Tween::ScaleTween> tween = &contents;
  weapon._onActivateCustomizationMenu = [window, tween] {
    if (!window || !tween) return;
    // Each opening starts from nothing, however the last one ended.
    window->SetActive(true);
    tween->scaleIn = false;
    tween->currentState = Orvane::Tween::CurrentState::Idle;
    tween->time = 0.0f;
    // One entry per tweened element, so the list has to match objectsToTween in length: a panel
    // with two rows has four, counting title and reset button.
    tween->transition.assign(tween->objectsToTween.size(), 0.0f);
    // Elements shrink to nothing before the transition starts, or they would be seen at full size
    // until their turn came. References that have gone empty are skipped.
    for (auto& e : tween->objectsToTween)
      if (engine::RectTransform* rect = e.Get()) rect->transform().SetLocalScale(engine::Vec3{0.0f});
    // Must come last, after the state, timer and scales above have been put back to their starting
    // values.
    tween->TriggerTransition(false);
  };
  // Closing hides the window at once, without a tween. An opening may be cut short this way, which
  // is why the opening callback resets the tween itself.
  weapon._onDeactivateCustomizationMenu = [window] {
    if (window) window->SetActive(false);
  };
  // Returned so that the caller can adjust limits on the finished panel.
  return panel;
}

// Rows of the panels. The limits beyond the panels' own defaults leave room above the
// retuned template strengths (the C4's 500, the meteor's 1000, the saucer's 700, the
// earthquake's 520), so a raise never weakens a weapon.
template <class Panel>
std::vector<Row<Panel>> ForceRadiusRows(float forceStep, float radiusStep) {
  // Fits panels whose force and radius are separate value fields, each holding its own text
  // pointer.
  return {{"Force", "CustomizeForce", forceStep, [](Panel& p, float s) { p.UpdateExplosionForce(s); },
           [](Panel& p, engine::Text& t) { p._explosionForce.text = &t; }},
          {"Radius", "CustomizeRadius", radiusStep, [](Panel& p, float s) { p.UpdateBlastRadius(s); },
           [](Panel& p, engine::Text& t) { p._blastRadius.text = &t; }}};
}

// For panels that keep both texts and the force limit together in _weaponBaseFields, unlike those
// served by ForceRadius. The radius limit stays at the panel's default.
template <class Panel>
void BombOrNuke(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon, float forceStep, float radiusStep, float maxForce) {
  Panel& panel = Build<Panel>(
      scene, root, weapon,
      {{"Force", "CustomizeForce", forceStep, [](Panel& p, float s) { p.UpdateExplosionForce(s); },
        [](Panel& p, engine::Text& t) { p._weaponBaseFields._forceExplosion = &t; }},
       {"Radius", "CustomizeRadius", radiusStep, [](Panel& p, float s) { p.UpdateBlastRadius(s); },
        [](Panel& p, engine::Text& t) { p._weaponBaseFields._blastRadius = &t; }}});
  // The forces were retuned above the panels' usual 1000 (the nuke's default is 1900): the
  // maximum leaves room above the default.
  panel._weaponBaseFields._maxForceExplosion = maxForce;
}

template <class Panel>
void ForceRadius(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon, float forceStep, float radiusStep, int maxForce,
                 int maxRadius) {
  Panel& panel = Build<Panel>(scene, root, weapon, ForceRadiusRows<Panel>(forceStep, radiusStep));
  // Both limits are set after Build, because the panel component is created there.
  panel._explosionForce.maximum = maxForce;
  panel._blastRadius.maximum = maxRadius;
}

void Antimatter(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon) {
  using P = UICustomizationAntimatterExplosion;
  Build<P>(scene, root, weapon,
           {{"EffectRadius", "CustomizeReach", 1.0f, [](P& p, float s) { p.UpdateEffectRadius(s); },
             [](P& p, engine::Text& t) { p._effectRadius.text = &t; }},
            {"SuctionForce", "CustomizeSuction", 2.0f, [](P& p, float s) { p.UpdateSuctionForce(s); },
             [](P& p, engine::Text& t) { p._suctionForce.text = &t; }},
            {"ExplosionForce", "CustomizeForce", 10.0f, [](P& p, float s) { p.UpdateExplosionForce(s); },
             [](P& p, engine::Text& t) { p._explosionForce.text = &t; }}});
}

void BlackHole(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon) {
  using P = UICustomizationBlackHole;
  Build<P>(scene, root, weapon,
           {{"EffectRadius", "CustomizeReach", 1.0f, [](P& p, float s) { p.UpdateEffectRadius(s); },
             [](P& p, engine::Text& t) { p._effectRadius.text = &t; }},
            {"PullForce", "CustomizePull", 5.0f, [](P& p, float s) { p.UpdateForce(s); },
             [](P& p, engine::Text& t) { p._force.text = &t; }},
            {"DestroyDistance", "CustomizeSwallow", 0.5f, [](P& p, float s) { p.UpdateDestroyDistance(s); },
             [](P& p, engine::Text& t) { p._destroyDistance.text = &t; }}});
}

void ClusterBomb(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon) {
  using P = UICustomizationClusterBomb;
  // The step reaches the row as a float and is cut to a whole number, so it must be at least 1: a
  // step of 0.5 would become 0 and the buttons would change nothing.
  Build<P>(scene, root, weapon,
           {{"Bombs", "CustomizeBomblets", 1.0f, [](P& p, float s) { p.UpdateBombsToSpawn(static_cast<int>(s)); },
             [](P& p, engine::Text& t) { p._bombsToSpawn.text = &t; }}});
}

void Earthquake(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon) {
  using P = UICustomizationEarthquake;
  // This panel stores its two texts as plain pointers and has one _maxForce, set below. From the
  // template's 520, a limit of 1200 leaves room for 34 steps of 20.
  P& panel = Build<P>(scene, root, weapon,
                      {{"StartForce", "CustomizeStartForce", 20.0f, [](P& p, float s) { p.UpdateStartForce(s); },
                        [](P& p, engine::Text& t) { p._startForce = &t; }},
                       {"EndForce", "CustomizeEndForce", 20.0f, [](P& p, float s) { p.UpdateEndForce(s); },
                        [](P& p, engine::Text& t) { p._endForce = &t; }}});
  panel._maxForce = 1200.0f;
}

void Hurricane(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon) {
  using P = UICustomizationHurricane;
  Build<P>(scene, root, weapon,
           {{"Wind", "CustomizeWind", 10.0f, [](P& p, float s) { p.UpdateForce(s); }, [](P& p, engine::Text& t) { p._force.text = &t; }}});
}

void ParticleBeam(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon) {
  using P = UICustomizationParticleBeam;
  Build<P>(scene, root, weapon,
           {{"BeamForce", "CustomizeForce", 0.5f, [](P& p, float s) { p.UpdateBlastForce(s); },
             [](P& p, engine::Text& t) { p._blastForce.text = &t; }},
            {"BeamRadius", "CustomizeRadius", 0.2f, [](P& p, float s) { p.UpdateBlastRadius(s); },
             [](P& p, engine::Text& t) { p._blastRadius.text = &t; }},
            {"HitDelay", "CustomizeHitDelay", 0.05f, [](P& p, float s) { p.UpdateHitDelay(s); },
             [](P& p, engine::Text& t) { p._hitDelay.text = &t; }}});
}

void Tsunami(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon) {
  using P = UICustomizationTsunami;
  P& panel = Build<P>(scene, root, weapon,
                      {{"Wave", "CustomizeWave", 1.0f, [](P& p, float s) { p.UpdateForce(s); },
                        [](P& p, engine::Text& t) { p._force.text = &t; }}});
  // A wave of no force is a saved record with nothing in it: the sea's own strength then.
  panel._force.minimum = 1;
}

void Volcano(engine::Scene& scene, engine::Transform& root, UIWeapon& weapon) {
  using P = UICustomizationVolcano;
  // As with the bomblets, the step is cut to a whole number and so has to be 1 or more.
  Build<P>(scene, root, weapon,
           {{"Fireballs", "CustomizeFireballs", 1.0f, [](P& p, float s) { p.UpdateBallsToFire(static_cast<int>(s)); },
             [](P& p, engine::Text& t) { p._ballsToFire.text = &t; }}});
}

}  // namespace

// Weapons whose name matches none of those below get no panel, and their icon and callbacks are
// left untouched. The windows are parented to the root itself, not to the weapon's button.
void AddCustomizationPanels(engine::Scene& scene, engine::Transform& root) {
  for (UIWeapon* weapon : root.gameObject().GetComponentsInChildren<UIWeapon>(true)) {
    // Names are compared exactly, including case: "EarthQuake" has a capital Q here. Renaming a
    // weapon's object therefore drops its panel, and also changes the key of its title.
    const std::string& name = weapon->gameObject().name;
    // The numbers are force step, radius step and maximum force. From the nuke's default of 1900
    // there are 21 steps of 100 up to 4000.
    if (name == "Nuke") BombOrNuke<UICustomizationNuke>(scene, root, *weapon, 100.0f, 2.0f, 4000.0f);
    if (name == "Bomb") BombOrNuke<UICustomizationBomb>(scene, root, *weapon, 50.0f, 1.0f, 1500.0f);
    // The last two numbers are the maximum force and the maximum radius. The force limit has to
    // stay above the template's strength: from the meteor's 1000 to 2500 there are 15 steps of
    // 100.
    if (name == "Meteor") ForceRadius<UICustomizationMeteor>(scene, root, *weapon, 100.0f, 1.0f, 2500, 100);
    if (name == "ClusterBomb") ClusterBomb(scene, root, *weapon);
    if (name == "C4") ForceRadius<UICustomizationC4>(scene, root, *weapon, 50.0f, 0.5f, 1200, 100);
    if (name == "Firework") ForceRadius<UICustomizationFirework>(scene, root, *weapon, 25.0f, 0.5f, 800, 100);
    if (name == "AntimatterExplosion") Antimatter(scene, root, *weapon);
    if (name == "EarthQuake") Earthquake(scene, root, *weapon);
    if (name == "Tsunami") Tsunami(scene, root, *weapon);
    if (name == "Volcano") Volcano(scene, root, *weapon);
    if (name == "Hurricane") Hurricane(scene, root, *weapon);
    if (name == "BlackHole") BlackHole(scene, root, *weapon);
    if (name == "ParticleBeam") ParticleBeam(scene, root, *weapon);
    if (name == "UFO") ForceRadius<UICustomizationUFO>(scene, root, *weapon, 50.0f, 0.5f, 1500, 100);
  }
}
