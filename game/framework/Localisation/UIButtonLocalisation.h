#pragma once
#include "engine/base/Event.h"
#include "game/framework/Localisation/Language.h"
#include "game/framework/UI/UIButton.h"

namespace Orvane::Localisation {

/// A language button: its press is the framework button's press, then the language chosen.
class UIButtonLocalisation : public UI::UIButton {
 public:
  /// The language this button picks.
  Language selectedLanguage = Language::English;

  /// Raised by every language button's press with its language.
  static inline engine::Event<Language> onLanguageSelectedE;

  void OnButtonPressed() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::Localisation
