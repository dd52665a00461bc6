/*
 * Holds one table of name, tag and digit separator per language and answers look-ups by value or
 * by name. The value is the row index, so the table and the enumeration must keep the same order.
 * A value outside the enumeration gives an empty name or tag, but a comma as separator, so
 * GroupedNumber still groups its digits.
 */
#include "game/framework/Localisation/Language.h"

namespace Orvane::Localisation {

namespace {

struct Entry {
  std::string_view name;
  std::string_view tag;
  std::string_view groupSeparator;
};

// Strings rather than single characters, because the no-break space takes two bytes in UTF-8.
constexpr std::string_view Comma = ",", Dot = ".", Space = "\u00A0";

// A row missing at the end would still compile and leave an empty name, so a new language needs
// its enum value, count and row together.
constexpr Entry Entries[LanguageCount] = {
    {"Arabic", "ar", Comma},      {"Chinese", "zh-Hans", Comma}, {"Dutch", "nl", Dot},      {"English", "en", Comma},
    {"French", "fr", Space},      {"Filipino", "fil", Comma},    {"German", "de", Dot},     {"Greek", "el", Dot},
    {"Hebrew", "he", Comma},      {"Indonesian", "id", Dot},     {"Italian", "it", Dot},    {"Japanese", "ja", Comma},
    {"Korean", "ko", Comma},      {"Malay", "ms", Comma},        {"Polish", "pl", Space},   {"Portuguese", "pt", Dot},
    {"Russian", "ru", Space},     {"Spanish", "es", Dot},        {"Swedish", "sv", Space},  {"Thai", "th", Comma},
    {"Turkish", "tr", Dot},       {"Vietnamese", "vi", Dot},
};

bool InRange(Language language) {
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

std::string_view DigitGroupSeparator(Language language) {
  return InRange(language) ? Entries[static_cast<int>(language)].groupSeparator : Comma;
}

std::string GroupedNumber(long long value, Language language) {
  // Through unsigned, so the most negative value has its digits too.
  const bool negative = value < 0;
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const std::string digits = std::to_string(magnitude);
  const std::string_view separator = DigitGroupSeparator(language);
  std::string out = negative ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever the number of digits left is a multiple of three. For 1234567
    // that is at i = 1 with six left and at i = 4 with three left, giving 1,234,567 in English; i
    // > 0 keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

}  // namespace Orvane::Localisation
