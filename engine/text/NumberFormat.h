#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Whole numbers with the digit grouping of a language. The locale is a language tag
/// ("en", "de-DE", "pt_BR") or a language name as the game's language list writes it
/// ("German"); unknown ones group like English. Digits are always Latin.
///   en zh ja ko th he ms fil ar: 1,234,567     de nl id it pt tr vi el: 1.234.567
///   fr: 1 234 567 (narrow no-break space)      ru pl sv: 1 234 567 (no-break space)
///   es, pl: four-digit numbers stay ungrouped (1234, 12.345)
class NumberFormat {
 public:
  static std::string Group(long long value, std::string_view locale = "en");
  /// The separator put between groups of three digits, as UTF-8.
  static std::string GroupSeparator(std::string_view locale);
};

}  // namespace engine
