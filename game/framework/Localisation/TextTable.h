#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Localisation {

/// The interface's texts by key for code that builds labels: in the language of the
/// `LocalisationController` when there is one and it has the key, else from the English
/// tables (Localisation/English and Localisation/English_APP). A key found nowhere reads
/// as itself, with one log line. Labels that must follow a language change carry a
/// `UILocalisedText` as well.
class TextTable {
 public:
  static std::string Get(std::string_view key);
  /// The key whose text (in the current language, else in English) is `shown`; none when no
  /// table has that text.
  static std::optional<std::string> KeyFor(std::string_view shown);
  /// Drops the loaded English table, so the next look-up reads the resources again (tests).
  static void Reload();
};

}  // namespace Orvane::Localisation
