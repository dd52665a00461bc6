/*
 * Turns a whole number into text with a language's separator between groups of three digits. The
 * locale is matched, ignoring case, against a fixed rule table, and the rule found supplies both
 * the separator and the digit count at which grouping starts. A locale that matches no row gets
 * the first one, so the table's order matters there.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

struct Rule {
  const char* code;
  // Empty for rows that match by code alone; Find skips the name test for them.
  const char* name;
  const char* separator;
  int minimumGrouping;  // digits a number needs before it is grouped at all
};

constexpr const char* Comma = ",";
constexpr const char* Dot = ".";
constexpr const char* NarrowNoBreakSpace = "\u202F";
constexpr const char* NoBreakSpace = "\u00A0";

// Arabic keeps Latin digits and commas: the game's digits come from the Latin font
// faces, and players read scores that way in most Arabic-speaking markets.
constexpr Rule Rules[] = {
    {"en", "English", Comma, 4},        {"zh", "Chinese", Comma, 4},     {"ja", "Japanese", Comma, 4},
    {"ko", "Korean", Comma, 4},         {"th", "Thai", Comma, 4},        {"he", "Hebrew", Comma, 4},
    {"iw", "", Comma, 4},               {"ms", "Malay", Comma, 4},       {"fil", "Filipino", Comma, 4},
    {"tl", "", Comma, 4},               {"ar", "Arabic", Comma, 4},      {"de", "German", Dot, 4},
    {"nl", "Dutch", Dot, 4},            {"id", "Indonesian", Dot, 4},    {"in", "", Dot, 4},
    {"it", "Italian", Dot, 4},          {"pt", "Portuguese", Dot, 4},    {"tr", "Turkish", Dot, 4},
    {"vi", "Vietnamese", Dot, 4},       {"el", "Greek", Dot, 4},         {"es", "Spanish", Dot, 5},
    {"fr", "French", NarrowNoBreakSpace, 4}, {"ru", "Russian", NoBreakSpace, 4},
    {"pl", "Polish", NoBreakSpace, 5},  {"sv", "Swedish", NoBreakSpace, 4},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

const Rule& Find(std::string_view locale) {
  const std::string lower = Lower(locale);
  // "pt_BR" is cut to "pt"; without a hyphen or underscore the whole string stays. Names are
  // compared with the uncut string.
  const std::string language = lower.substr(0, lower.find_first_of("-_"));
  for (const Rule& r : Rules)
    if (language == r.code || (r.name[0] != '\0' && lower == Lower(r.name))) return r;
  return Rules[0];
}

}  // namespace

std::string NumberFormat::GroupSeparator(std::string_view locale) { return Find(locale).separator; }

std::string NumberFormat::Group(long long value, std::string_view locale) {
  const Rule& rule = Find(locale);
  // Through unsigned so the most negative value has a magnitude too.
  unsigned long long magnitude =
      value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  // The sign is not counted, as the digits come from the magnitude: Spanish -1234 has four, under
  // its five, and stays ungrouped.
  if (static_cast<int>(digits.size()) < rule.minimumGrouping) {
    out = digits;
  } else {
    const std::string sep = rule.separator;
    // The leading group takes what is left over after threes: 1234567 has 7 digits, so "1" comes
    // first, then "234" and "567". A multiple of three starts with a full group instead of an
    // empty one.
    const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); i += 3) out += sep + digits.substr(i, 3);
  }
  return value < 0 ? "-" + out : out;
}

}  // namespace engine
