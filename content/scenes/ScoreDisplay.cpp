/*
 * Registers the templates of the score labels and builds the counter they fly to. The templates
 * form a chain: the manager points at the hot spot template, and the hot spot's component points
 * at the label template. At the other end, UIScoreTotal on the counter's text is given the canvas,
 * an end marker for the flight, the rectangle to pop and the arrival sound. Registration has to
 * come before the manager is set up, because the manager's template is fetched by name straight
 * away.
 */
#include "content/scenes/ScoreDisplay.h"

#include "content/scenes/UiBuild.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/ui/UIScoreHotSpot.h"
#include "game/ui/UIScoreHotSpotManager.h"
#include "game/ui/UIScorePoint.h"
#include "game/ui/UIScoreTotal.h"

namespace {

using engine::Color;
using engine::Vec2;

// These names serve twice, as the keys in Templates and as the names of the root objects the
// builders create.
constexpr const char* HotSpotTemplate = "ScoreHotSpot";
constexpr const char* PointTemplate = "ScorePoint";
/// Under the HUD's canvas (10), over the world.
constexpr int ScoreSortingOrder = 5;

const Color LabelColour = Color::FromHex(0xFFD23F);
const Color ShadowColour = Color(0.12f, 0.08f, 0.02f, 0.75f);

// Shared by the flying label, the counter and their shadows, so that a text and its shadow differ
// in colour and place alone. The text is no raycast target, which keeps a passing label from
// taking presses meant for what lies under it.
engine::Text& PlainText(engine::GameObject& go, float size, engine::TextAnchor alignment, const Color& colour) {
  auto& text = go.AddComponent<engine::Text>();
  text.fontStyle = engine::FontStyle::Bold;
  text.fontSize = size;
  text.alignment = alignment;
  text.wrap = false;
  text.color = colour;
  text.raycastTarget = false;
  return text;
}

// The component is added last because it points at the root's rectangle and at both texts, which
// must exist by then. Everything it points at belongs to this one root.
engine::GameObject& BuildPoint(engine::Scene& store) {
  engine::GameObject& root = store.CreateObject(PointTemplate);
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.sizeDelta = {420.0f, 110.0f};
  // A dark copy a little down and to the right, then the gold label over it.
  engine::GameObject& shadow = store.CreateObject("Shadow", &root.transform());
  auto& shadowRect = shadow.AddComponent<engine::RectTransform>();
  // Stretched over the root and then moved as a whole, so the shadow keeps the label's box and its
  // lower-right alignment puts the same glyphs 4 units to the right and 5 down.
  shadowRect.Stretch();
  shadowRect.anchoredPosition = {4.0f, -5.0f};
  engine::Text& shadowText = PlainText(shadow, 46.0f, engine::TextAnchor::LowerRight, ShadowColour);
  engine::GameObject& label = store.CreateObject("Label", &root.transform());
  label.AddComponent<engine::RectTransform>().Stretch();
  engine::Text& text = PlainText(label, 46.0f, engine::TextAnchor::LowerRight, LabelColour);
  auto& point = root.AddComponent<UIScorePoint>();
  point._text = &text;
  point._shadow = &shadowText;
  point._rectTransform = &rect;
  // Up out of the rubble, clear of the weather and sound buttons, then off to the counter.
  point._moveUpDistance = 400.0f;
  point._floatLerpStep = 0.08f;
  // Clear of the top row of buttons and the counter under them.
  point._topMargin = 250.0f;
  return root;
}

// A hot spot has no rectangle and no graphic of its own; it is a bare object that carries the
// template of the labels.
engine::GameObject& BuildHotSpot(engine::Scene& store) {
  engine::GameObject& go = store.CreateObject(HotSpotTemplate);
  auto& spot = go.AddComponent<UIScoreHotSpot>();
  spot._scorePointTemplate = &engine::Templates::Get(PointTemplate);
  return go;
}

// The flag is static, so building the play scene again does not register the same names twice. The
// point goes first because BuildHotSpot looks it up by name.
void RegisterTemplates() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::Templates::Register(PointTemplate, BuildPoint);
  engine::Templates::Register(HotSpotTemplate, BuildHotSpot);
}

}  // namespace

void AddScoreDisplay(engine::Scene& scene) {
  RegisterTemplates();
  scene.CreateObject("UIScoreHotSpotManager").AddComponent<UIScoreHotSpotManager>()._scoreHotSpotTemplate =
      &engine::Templates::Get(HotSpotTemplate);

  engine::GameObject& canvas = UiBuild::Canvas(scene, "ScoreCanvas", ScoreSortingOrder);
  // The counter: a dark rounded backing with a star, under the Menu and Restart buttons.
  engine::GameObject& counter = UiBuild::Rect(scene, "ScoreCounter", canvas.transform(), {0.0f, 1.0f}, {400.0f, 84.0f},
                                              {30.0f, -136.0f});
  // Pops about its middle.
  counter.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  // Moving the pivot from the top-left corner to the middle would shift the box, so the position
  // is moved by half the size to make up for it: 30 + 400 / 2 = 230 and -136 - 84 / 2 = -178.
  // Change the size and both numbers must change too.
  counter.GetComponent<engine::RectTransform>()->anchoredPosition = {230.0f, -178.0f};
  auto& backing = counter.AddComponent<engine::Image>();
  backing.sprite = engine::SpriteFactory::RoundedRect({400.0f, 84.0f}, 20.0f);
  backing.type = engine::Image::Type::Sliced;
  backing.color = Color(0.1f, 0.13f, 0.16f, 0.62f);
  backing.raycastTarget = false;
  auto& star = UiBuild::Rect(scene, "ScoreStar", counter.transform(), {0.0f, 0.5f}, {68.0f, 68.0f}, {10.0f, 0.0f})
                   .AddComponent<engine::Image>();
  star.sprite = UiBuild::Icon("ScoreStar");
  star.raycastTarget = false;

  // Makes the shadow and the shown text with the same box and the same best-fit range, so a long
  // score shrinks both alike from 44 down to 24 at the least. The star ends at 10 + 68 = 78, clear
  // of the text that starts at 87.
  auto text = [&](const char* name, Vec2 offset, const Color& colour) -> engine::Text& {
    engine::GameObject& go = UiBuild::Rect(scene, name, counter.transform(), {0.0f, 0.5f}, {300.0f, 76.0f}, offset);
    engine::Text& t = PlainText(go, 44.0f, engine::TextAnchor::MiddleLeft, colour);
    t.bestFit = true;
    t.minSize = 24.0f;
    t.maxSize = 44.0f;
    return t;
  };
  // Created before the shown text so that it is drawn beneath it, 3 units to the right and 4 down.
  engine::Text& shadow = text("ScoreShadow", {90.0f, -4.0f}, Color(0.0f, 0.0f, 0.0f, 0.55f));
  engine::Text& shown = text("ScoreText", {87.0f, 0.0f}, Color::FromHex(0xFFF4D6));
  // An invisible marker for the end of a label's flight. As a child of the counter it keeps its
  // place relative to the backing wherever the counter is put.
  engine::GameObject& end = UiBuild::Rect(scene, "ScoreMoveEndPos", counter.transform(), {0.0f, 0.0f}, Vec2{4.0f},
                                          {290.0f, 12.0f});
  // The component sits on the shown text, but its pop target is the whole counter, so backing,
  // star and both texts scale together.
  auto& total = shown.gameObject().AddComponent<UIScoreTotal>();
  total._shadow = &shadow;
  total._canvas = canvas.GetComponent<engine::Canvas>();
  total._scoreMoveEndPos = end.GetComponent<engine::RectTransform>();
  total._popTarget = counter.GetComponent<engine::RectTransform>();
  total._arriveSound = SoundRecipes::ScoreChime();
}
