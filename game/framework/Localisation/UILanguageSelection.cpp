/*
 * Tints a language button's backing by comparing the button's language with the controller's
 * current one. Nothing is cached: each language change heard while enabled, and each enabling,
 * compares afresh.
 */
#include "game/framework/Localisation/UILanguageSelection.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/UIButtonLocalisation.h"

namespace Orvane::Localisation {

void UILanguageSelection::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("backing", backing);
  v("button", button);
}

void UILanguageSelection::Awake() {
  if (!backing) backing = gameObject().GetComponent<engine::Image>();
  if (!button) button = gameObject().GetComponent<UIButtonLocalisation>();
}

// Changes made while disabled were not heard, hence the refresh right after subscribing. The
// callback holds a Ref and tests it before use.
void UILanguageSelection::OnEnable() {
  engine::Ref<UILanguageSelection> self(this);
  *_languageChanged = LocalisationController::onLanguageChangedE.Subscribe([self] {
    if (self) self->Refresh();
  });
  Refresh();
}

void UILanguageSelection::OnDisable() { _languageChanged->Reset(); }

// Without a controller or a button this is false, so the backing takes the normal colour.
bool UILanguageSelection::Selected() const {
  const LocalisationController* c = LocalisationController::controller.Get();
  return c && button && c->currentLanguage == button->selectedLanguage;
}

void UILanguageSelection::Refresh() {
  if (backing) backing->color = Selected() ? selectedColour : normalColour;
}

}  // namespace Orvane::Localisation
