/*
 * Loads a language's texts into one look-up map and finds texts by key or keys by shown text.
 * Awake picks the stored language or the default, and a language button leads to the same
 * SetLocalisation call. That call sets the old map aside, fills a new one from two tables, and
 * then has OnLanguageChanged store the name and raise the event. Listeners therefore already see
 * the new texts when they are called.
 */
#include "game/framework/Localisation/LocalisationController.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/RunStats.h"
#include "engine/platform/TextResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Localisation/UIButtonLocalisation.h"

namespace Orvane::Localisation {

namespace {

constexpr std::string_view StoreKey = "USER_LOCALE";

/// The resource's members in the file's order; none when the resource is missing. A member
/// that is no text is skipped with a log line; unreadable JSON yields an empty table.
std::optional<std::vector<std::pair<std::string, std::string>>> LoadTable(const std::string& path) {
  const std::optional<std::string> text = engine::TextResources::Load(path);
  if (!text) {
    engine::Log::Error("Text resource does not exist: " + path);
    return std::nullopt;
  }
  std::vector<std::pair<std::string, std::string>> table;
  try {
    // ordered_json keeps the file's order, which decides where the merge of the second table
    // stops; the plain json type would sort the keys.
    const auto json = nlohmann::ordered_json::parse(*text);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    for (const auto& [key, value] : json.items()) {
      if (value.is_string())
        table.emplace_back(key, value.get<std::string>());
      else
        engine::Log::Error("Text table " + path + ": " + key + " is not a text");
    }
  } catch (const std::exception& e) {
    engine::Log::Error("Text table " + path + " unreadable: " + e.what());
  }
  return table;
}

}  // namespace

void LocalisationController::Awake() {
  controller = this;
  _initialised = false;
  engine::DontDestroyOnLoad(gameObject());
  if (engine::KeyValueStore::HasKey(StoreKey)) {
    try {
      const std::string stored = engine::KeyValueStore::GetString(StoreKey);
      const std::optional<Language> language = LanguageNamed(stored);
      if (!language) engine::Log::Warning("Stored language \"" + stored + "\" is unknown; using the default");
      // The fallback covers a stored name that matches no language exactly, such as "english" in
      // lower case.
      SetLocalisation(language.value_or(DEFAULT_LANGUAGE));
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Stored language unreadable: ") + e.what());
      SetLocalisation(DEFAULT_LANGUAGE);
    }
  } else {
    SetLocalisation(DEFAULT_LANGUAGE);
  }
  // Set last, so the event raised by the SetLocalisation calls above reaches listeners while
  // Initialised() is still false.
  _initialised = true;
}

void LocalisationController::OnEnable() {
  engine::Ref<LocalisationController> self(this);
  *_languageSelected = UIButtonLocalisation::onLanguageSelectedE.Subscribe([self](Language language) {
    if (self) self->SetLocalisation(language);
  });
}

void LocalisationController::OnDisable() { _languageSelected->Reset(); }

void LocalisationController::OnDestroy() {
  _languageSelected->Reset();
  if (controller == this) controller.Reset();
}

void LocalisationController::SetLocalisation(Language selectedLanguage) {
  languageChanged = false;
  _rightToLeft = IsRightToLeft(selectedLanguage);
  const std::string name(LanguageName(selectedLanguage));
  // Kept for PreviousKeyFor. A moved-from map is valid but its content is unspecified, hence the
  // explicit clear that follows.
  _previousTexts = std::move(localisedTexts);
  localisedTexts.clear();
  appTexts.clear();
  // An empty table from unreadable JSON still counts as loaded; only a missing resource gives
  // none.
  if (auto first = LoadTable("Localisation/" + name)) {
    languageChanged = true;
    currentLanguage = selectedLanguage;
    for (auto& [key, text] : *first) localisedTexts.emplace(std::move(key), std::move(text));
  }
  if (auto second = LoadTable("Localisation/" + name + "_APP")) {
    languageChanged = true;
    currentLanguage = selectedLanguage;
    appTexts = std::move(*second);
  }
  // The second table's entries join in the file's order; a key the first already holds
  // keeps the first table's text and ends the merge there.
  for (const auto& [key, text] : appTexts) {
    // emplace does not overwrite. With key b in the first table and a, b, c in the second, a
    // joins, b stops the loop and c is left out.
    if (!localisedTexts.emplace(key, text).second) {
      engine::Log::Error("Text tables of " + name + ": the key \"" + key +
                         "\" is in both tables; the first table's text stays and the merge stops");
      break;
    }
  }
  if (languageChanged) OnLanguageChanged();
}

void LocalisationController::OnLanguageChanged() {
  engine::KeyValueStore::SetString(StoreKey, LanguageName(currentLanguage));
  // The run's figures: the language at the end and how many loads it took to get there.
  engine::RunStats::SetText("language", std::string(LanguageName(currentLanguage)));
  engine::RunStats::Add("language_changes", 1.0);
  if (onLanguageChangedE.Count() > 0) onLanguageChangedE.Invoke();
}

// The pointer refers into the map, so it must not be kept past the next SetLocalisation, which
// rebuilds the map.
const std::string* LocalisationController::Find(std::string_view identifier) const {
  auto it = localisedTexts.find(identifier);
  return it == localisedTexts.end() ? nullptr : &it->second;
}

// Scans the map in key order, so of two keys with the same text the lower one is returned.
std::string LocalisationController::KeyFor(std::string_view shown) const {
  for (const auto& [key, text] : localisedTexts)
    if (text == shown) return key;
  return {};
}

// After a switch from English to French, a label still showing English text can find its key here,
// and Find then gives the French text.
std::string LocalisationController::PreviousKeyFor(std::string_view shown) const {
  for (const auto& [key, text] : _previousTexts)
    if (text == shown) return key;
  return {};
}

std::optional<std::string> LocalisationController::GetText(std::string_view identifier) const {
  if (const std::string* text = Find(identifier)) return *text;
  engine::Log::Error(gameObject().name + std::string(identifier));
  engine::Log::Error("Invalid Key: " + std::string(identifier));
  return std::nullopt;
}

}  // namespace Orvane::Localisation
