/*
 * Runs the base button's press first, then announces the button's language on the class-wide event
 * if it has subscribers.
 */
#include "game/framework/Localisation/UIButtonLocalisation.h"

namespace Orvane::Localisation {

void UIButtonLocalisation::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  // The enum is visited as an int and written back, so a visitor that changes the value takes
  // effect.
  int language = static_cast<int>(selectedLanguage);
  v("selectedLanguage", language);
  selectedLanguage = static_cast<Language>(language);
}

void UIButtonLocalisation::OnButtonPressed() {
  UIButton::OnButtonPressed();
  if (onLanguageSelectedE.Count() > 0) onLanguageSelectedE.Invoke(selectedLanguage);
}

}  // namespace Orvane::Localisation
