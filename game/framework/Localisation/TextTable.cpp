#include "game/framework/Localisation/TextTable.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/TextResources.h"

namespace Orvane::Localisation {

namespace {

struct State {
  std::optional<std::map<std::string, std::string, std::less<>>> table;
  std::set<std::string, std::less<>> missing;
};

State& Current() {
  static State state;
  return state;
}

void Load(State& s) {
  s.table.emplace();
  const std::optional<std::string> text = engine::TextResources::Load("Localisation/English");
  if (!text) {
    engine::Log::Warning("No text table Localisation/English; names show their keys");
    return;
  }
  try {
    const auto json = nlohmann::json::parse(*text);
    for (const auto& [key, value] : json.items())
      if (value.is_string()) s.table->emplace(key, value.get<std::string>());
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Text table Localisation/English unreadable: ") + e.what());
  }
}

}  // namespace

std::string TextTable::Get(std::string_view key) {
  State& s = Current();
  if (!s.table) Load(s);
  if (auto it = s.table->find(key); it != s.table->end()) return it->second;
  if (s.missing.emplace(key).second) engine::Log::Warning("No text for " + std::string(key));
  return std::string(key);
}

void TextTable::Reload() { Current() = State{}; }

}  // namespace Orvane::Localisation
