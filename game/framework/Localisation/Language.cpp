/*
 * Maps language values to names and tags and back through one constant table. The value is the
 * index into that table, so look-ups by value are direct, while the look-up by name walks the
 * entries.
 */
#include "game/framework/Localisation/Language.h"

namespace Orvane::Localisation {

namespace {

struct Entry {
  std::string_view name;
  std::string_view tag;
};

// Row order must match the enumeration: value 11 reads row 11, Japanese and "ja". A new language
// needs its value, its row and a higher LanguageCount together.
constexpr Entry Entries[LanguageCount] = {
    {"Arabic", "ar"},     {"Chinese", "zh-Hans"}, {"Dutch", "nl"},      {"English", "en"},   {"French", "fr"},
    {"Filipino", "fil"},  {"German", "de"},       {"Greek", "el"},      {"Hebrew", "he"},    {"Indonesian", "id"},
    {"Italian", "it"},    {"Japanese", "ja"},     {"Korean", "ko"},     {"Malay", "ms"},     {"Polish", "pl"},
    {"Portuguese", "pt"}, {"Russian", "ru"},      {"Spanish", "es"},    {"Swedish", "sv"},   {"Thai", "th"},
    {"Turkish", "tr"},    {"Vietnamese", "vi"},
};

bool InRange(Language language) {
  // A cast can give the enumeration any 32-bit number, so the index is tested before the table is
  // read.
  const auto v = static_cast<std::int32_t>(language);
  return v >= 0 && v < LanguageCount;
}

}  // namespace

std::array<Language, LanguageCount> AllLanguages() {
  std::array<Language, LanguageCount> all{};
  for (int i = 0; i < LanguageCount; ++i) all[static_cast<size_t>(i)] = static_cast<Language>(i);
  return all;
}

std::string_view LanguageName(Language language) {
  return InRange(language) ? Entries[static_cast<int>(language)].name : std::string_view{};
}

std::optional<Language> LanguageNamed(std::string_view name) {
  for (int i = 0; i < LanguageCount; ++i)
    if (Entries[i].name == name) return static_cast<Language>(i);
  return std::nullopt;
}

std::string_view LanguageTag(Language language) {
  return InRange(language) ? Entries[static_cast<int>(language)].tag : std::string_view{};
}

bool IsRightToLeft(Language language) { return language == Language::Arabic || language == Language::Hebrew; }

}  // namespace Orvane::Localisation
