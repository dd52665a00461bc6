#pragma once
#include <string>
#include <string_view>

namespace Orvane::Localisation {

/// The interface's texts by key, from the text resource "Localisation/English" (a JSON
/// object of key to text), so that every name the player reads can be translated in one
/// table. Loaded on first use; a key the table lacks reads as itself, with one log line.
class TextTable {
 public:
  static std::string Get(std::string_view key);
  /// Drops the loaded table, so the next look-up reads the resource again (tests).
  static void Reload();
};

}  // namespace Orvane::Localisation
