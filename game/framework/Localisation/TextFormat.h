#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Localisation {

/// Fills the numbered places of a table's text ("Level {0}", "{0}/{1}").
class TextFormat {
 public:
  /// Each "{n}" with n an index of `args` becomes that argument; any other brace stays as
  /// written, so a translation with a stray brace still shows.
  static std::string Format(std::string_view format, const std::vector<std::string>& args);
  /// The text of `key` in the current language, filled with `args`.
  static std::string Get(std::string_view key, const std::vector<std::string>& args);
};

}  // namespace Orvane::Localisation
