/*
 * Keeps one label in step with the current language by way of UpdateLocale, which is reached from
 * Attach, OnEnable, Start and the language event. It looks up the key, then writes either the
 * plain text or the right-to-left child and hides or empties the other. The last text written is
 * remembered, so that a text set by other code can be noticed and traced back to its key.
 */
#include "game/framework/Localisation/UILocalisedText.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/LocalisationController.h"

namespace Orvane::Localisation {

namespace {

/// Left and right swapped, so that a right-to-left text starts where a reader of it looks first.
engine::TextAnchor Mirrored(engine::TextAnchor anchor) {
  using engine::TextAnchor;
  // Only the horizontal side changes, so UpperLeft becomes UpperRight; centred anchors come back
  // as they are.
  switch (anchor) {
    case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
    case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight: return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
    case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
    default: return anchor;
  }
}

/// The right-to-left text takes the plain text's current look.
void CopyLook(const engine::Text& from, engine::Text& to) {
  to.font = from.font;
  to.fontStyle = from.fontStyle;
  to.fontSize = from.fontSize;
  to.alignment = Mirrored(from.alignment);
  to.wrap = from.wrap;
  to.bestFit = from.bestFit;
  to.minSize = from.minSize;
  to.maxSize = from.maxSize;
  to.lineSpacing = from.lineSpacing;
  to.color = from.color;
  // The copy lies over the owner's area, so it must not take pointer hits meant for what is
  // beneath.
  to.raycastTarget = false;
  // The paragraph direction from its first strong letter: a Latin name inside an Arabic
  // table (a language button) still reads left to right.
  to.direction = engine::TextDirection::Auto;
}

}  // namespace

UILocalisedText& UILocalisedText::Attach(engine::Text& text, const std::string& key) {
  engine::GameObject& owner = text.gameObject();
  auto& localised = owner.AddComponent<UILocalisedText>();
  // Set only after the component is added; an UpdateLocale run before this point returns on the
  // empty key.
  localised.jsonKey = key;
  localised.textComponent = &text;
  // An owner outside a scene gets no child, and its text is then left alone in right-to-left
  // languages.
  if (engine::Scene* scene = owner.scene()) {
    engine::GameObject& rtl = scene->CreateObject(owner.name + "RightToLeft", &owner.transform());
    rtl.AddComponent<engine::RectTransform>().Stretch();
    auto& tmp = rtl.AddComponent<engine::Text>();
    CopyLook(text, tmp);
    // Starts switched off; UpdateLocale turns it on when the language calls for it.
    rtl.SetActive(false);
    localised.tmpComponent = &tmp;
  }
  // Shown at once in the current language, not only from the first frame on.
  localised.UpdateLocale();
  return localised;
}

void UILocalisedText::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("jsonKey", jsonKey);
  v("textComponent", textComponent);
  v("tmpComponent", tmpComponent);
  v("controller", controller);
}

// A text component already assigned is kept, while the controller is always taken anew.
void UILocalisedText::Find() {
  if (!textComponent) textComponent = gameObject().GetComponent<engine::Text>();
  controller = LocalisationController::controller;
}

void UILocalisedText::Awake() { Find(); }

void UILocalisedText::OnEnable() {
  engine::Ref<UILocalisedText> self(this);
  *_languageChanged = LocalisationController::onLanguageChangedE.Subscribe([self] {
    if (self) self->UpdateLocale();
  });
  if (!controller) controller = LocalisationController::controller;
  // Before the controller is initialised nothing is looked up here; Start and the language event
  // each try again.
  if (controller && controller->Initialised()) UpdateLocale();
}

void UILocalisedText::Start() { UpdateLocale(); }

void UILocalisedText::OnDisable() { _languageChanged->Reset(); }

void UILocalisedText::UpdateLocale() {
  // The checks up to the lookup leave the label untouched when there is no key or no controller.
  if (jsonKey.empty()) return;
  if (!controller) Find();
  if (!controller) return;
  if (!textComponent) textComponent = gameObject().GetComponent<engine::Text>();
  // Text put there by other code since, from the tables: follow its key instead.
  if (!_shown.empty()) {
    // The active child is the visible text; otherwise it is the plain one.
    const engine::Text* showing = tmpComponent && tmpComponent->gameObject().ActiveSelf() ? tmpComponent.Get() : textComponent.Get();
    if (showing && !showing->text.empty() && showing->text != _shown) {
      // Example: this label wrote "On" and other code then wrote "Off". The texts differ, so the
      // key of "Off" is sought, first with KeyFor and then with PreviousKeyFor. If neither knows
      // the text, jsonKey stays and its own text replaces the foreign one below.
      std::string key = controller->KeyFor(showing->text);
      if (key.empty()) key = controller->PreviousKeyFor(showing->text);
      if (!key.empty()) jsonKey = std::move(key);
    }
  }
  const std::optional<std::string> text = controller->GetText(jsonKey);
  if (!text) return;
  _shown = *text;
  const std::string tag(LanguageTag(controller->currentLanguage));
  if (!controller->RightToLeftLanguage()) {
    if (tmpComponent) tmpComponent->gameObject().SetActive(false);
    if (!textComponent) {
      engine::Log::Error("UILocalisedText: no text to show \"" + jsonKey + "\" in");
      engine::Log::Error(gameObject().name);
      const engine::Transform* parent = gameObject().transform().Parent();
      engine::Log::Error(parent ? parent->gameObject().name : std::string("(no parent)"));
      return;
    }
    textComponent->text = *text;
    textComponent->language = tag;
    return;
  }
  if (!tmpComponent) return;
  // Copied on every update, so a colour or size changed on the plain text since the last one
  // carries over.
  if (textComponent) CopyLook(*textComponent, *tmpComponent);
  tmpComponent->gameObject().SetActive(true);
  tmpComponent->text = *text;
  tmpComponent->language = tag;
  // Emptied so that the two texts are not drawn on top of each other; the plain one is filled
  // again from the key.
  if (textComponent) textComponent->text.clear();
}

}  // namespace Orvane::Localisation
