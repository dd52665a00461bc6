/*
 * Looks texts up in the controller's tables first, then in an English fallback that is read on
 * first need and held in one function-local state. A lookup that fails in both returns the key
 * itself. The reverse search takes the same two steps, comparing whole texts.
 */
#include "game/framework/Localisation/TextTable.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/TextResources.h"
#include "game/framework/Localisation/LocalisationController.h"

namespace Orvane::Localisation {

namespace {

struct State {
  // Unset means not read yet, which differs from read but empty: a failed load is not tried again
  // until Reload.
  std::optional<std::map<std::string, std::string, std::less<>>> table;
  std::set<std::string, std::less<>> missing;
};

State& Current() {
  static State state;
  return state;
}

void LoadInto(std::map<std::string, std::string, std::less<>>& table, const std::string& path) {
  const std::optional<std::string> text = engine::TextResources::Load(path);
  if (!text) {
    engine::Log::Warning("No text table " + path + "; its names show their keys");
    return;
  }
  // Parsing finishes before the first insertion, so malformed JSON adds nothing and leaves the
  // entries of an earlier file in place.
  try {
    const auto json = nlohmann::json::parse(*text);
    for (const auto& [key, value] : json.items())
      if (value.is_string()) table.emplace(key, value.get<std::string>());  // the first of a key stays
  } catch (const std::exception& e) {
    engine::Log::Warning("Text table " + path + " unreadable: " + e.what());
  }
}

const std::map<std::string, std::string, std::less<>>& English() {
  State& s = Current();
  if (!s.table) {
    s.table.emplace();
    // Loaded first, so its text wins where both files hold the same key.
    LoadInto(*s.table, "Localisation/English");
    LoadInto(*s.table, "Localisation/English_APP");
  }
  return *s.table;
}

}  // namespace

std::string TextTable::Get(std::string_view key) {
  if (LocalisationController* c = LocalisationController::controller.Get())
    if (const std::string* text = c->Find(key)) return *text;
  const auto& english = English();
  if (auto it = english.find(key); it != english.end()) return it->second;
  // The insertion succeeds only the first time, which limits the warning to one per key.
  if (Current().missing.emplace(key).second) engine::Log::Warning("No text for " + std::string(key));
  return std::string(key);
}

std::optional<std::string> TextTable::KeyFor(std::string_view shown) {
  if (LocalisationController* c = LocalisationController::controller.Get())
    for (const auto& [key, text] : c->localisedTexts)
      if (text == shown) return key;
  // When several keys share a text, the one that sorts first is returned.
  for (const auto& [key, text] : English())
    if (text == shown) return key;
  return std::nullopt;
}

// Replacing the whole state also forgets the missing keys, so they are logged again.
void TextTable::Reload() { Current() = State{}; }

}  // namespace Orvane::Localisation
