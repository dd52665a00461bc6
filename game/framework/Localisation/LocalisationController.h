#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"
#include "game/framework/Localisation/Language.h"

namespace Orvane::Localisation {

/// The interface's language: loads the chosen language's two text tables
/// (Localisation/<name>, then Localisation/<name>_APP) and merges them into one, remembers
/// the choice under "USER_LOCALE" and tells every localised text when it changes. Created
/// once for the run; it follows the language buttons' `onLanguageSelectedE` while on.
class LocalisationController : public engine::Behaviour {
 public:
  /// The single instance.
  static inline engine::Ref<LocalisationController> controller;
  /// Raised after a language has been loaded.
  static inline engine::Event<> onLanguageChangedE;

  /// Used when nothing (or nothing usable) is stored.
  Language DEFAULT_LANGUAGE = Language::English;
  /// The language of the last table loaded.
  Language currentLanguage = Language::English;
  /// The merged table used for look-ups.
  std::map<std::string, std::string, std::less<>> localisedTexts;
  /// The second table of the current language as the file lists it, before merging.
  std::vector<std::pair<std::string, std::string>> appTexts;
  /// A table was loaded during the current SetLocalisation.
  bool languageChanged = false;

  bool Initialised() const { return _initialised; }
  bool RightToLeftLanguage() const { return _rightToLeft; }

  /// Loads the tables of `selectedLanguage` and, when one of them loaded, stores the choice
  /// and raises `onLanguageChangedE`.
  void SetLocalisation(Language selectedLanguage);
  /// The text of `identifier`; none (with two error lines) when the table lacks it.
  std::optional<std::string> GetText(std::string_view identifier) const;
  /// The text of `identifier` without a log line when it is missing.
  const std::string* Find(std::string_view identifier) const;
  /// The key whose text in the current table is `shown`; empty when none.
  std::string KeyFor(std::string_view shown) const;
  /// The key whose text in the table loaded before the current one is `shown`; empty when none.
  std::string PreviousKeyFor(std::string_view shown) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Stores the current language's name under "USER_LOCALE" (not flushed) and raises the event.
  virtual void OnLanguageChanged();

 private:
  /// The merged table of the language before, so that a label whose text code changed since
  /// can find which key it shows now.
  std::map<std::string, std::string, std::less<>> _previousTexts;
  bool _initialised = false;
  bool _rightToLeft = false;
  engine::Unshared<engine::Subscription> _languageSelected;
};

}  // namespace Orvane::Localisation
