#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Localisation {

/// The languages the interface is written in. A value's name is both the stored choice
/// ("USER_LOCALE") and the stem of its two text tables (Localisation/<name> and
/// Localisation/<name>_APP).
enum class Language : std::int32_t {
  Arabic = 0,
  Chinese = 1,
  Dutch = 2,
  English = 3,
  French = 4,
  Filipino = 5,
  German = 6,
  Greek = 7,
  Hebrew = 8,
  Indonesian = 9,
  Italian = 10,
  Japanese = 11,
  Korean = 12,
  Malay = 13,
  Polish = 14,
  Portuguese = 15,
  Russian = 16,
  Spanish = 17,
  Swedish = 18,
  Thai = 19,
  Turkish = 20,
  Vietnamese = 21,
};

inline constexpr int LanguageCount = 22;

/// Every language in value order.
std::array<Language, LanguageCount> AllLanguages();
/// The value's name as written in the enumeration ("English"); empty for a value outside it.
std::string_view LanguageName(Language language);
/// The language of that exact name; none for any other text.
std::optional<Language> LanguageNamed(std::string_view name);
/// The language tag shaping is given (picks Japanese, Korean or Chinese glyph forms).
std::string_view LanguageTag(Language language);
/// Arabic and Hebrew.
bool IsRightToLeft(Language language);
/// What the language writes between groups of three digits: "," in English, "." in German,
/// a no-break space in French, Polish, Russian and Swedish.
std::string_view DigitGroupSeparator(Language language);
/// `value` in decimal with its thousands grouped the language's way ("1,234", "-12.345").
std::string GroupedNumber(long long value, Language language);

}  // namespace Orvane::Localisation
