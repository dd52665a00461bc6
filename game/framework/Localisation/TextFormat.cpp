/*
 * Replaces numbered placeholders in a text with arguments; Get takes that text from TextTable by
 * key. A placeholder that cannot be filled stays in the output as written.
 */
#include "game/framework/Localisation/TextFormat.h"

#include "game/framework/Localisation/TextTable.h"

namespace Orvane::Localisation {

std::string TextFormat::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const size_t close = format.find('}', i + 1);
      // Allows one or two characters between the braces, so {0} to {99}.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (format[k] < '0' || format[k] > '9') digits = false;
          index = index * 10 + static_cast<size_t>(format[k] - '0');
        }
        if (digits && index < args.size()) {
          // Inserted text is not scanned again, so braces inside an argument stay as they are.
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += format[i];
  }
  return out;
}

std::string TextFormat::Get(std::string_view key, const std::vector<std::string>& args) {
  return Format(TextTable::Get(key), args);
}

}  // namespace Orvane::Localisation
