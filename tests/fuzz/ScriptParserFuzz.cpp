// Feeds arbitrary text to the script parser and every parsed line to the argument reader,
// as each command would read it. A parsed script must hold only finite, non-negative times
// in order; a reader must accept only finite numbers within the range it was given.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/Script.h"
#include "engine/app/ScriptArguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = engine::Script::Parse(text, error);
  if (!script) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  double last = 0.0;
  for (const engine::ScriptEvent& e : script->Events()) {
    if (!std::isfinite(e.time) || e.time < 0.0 || e.time < last || e.command.empty() || e.line < 1) std::abort();
    last = e.time;
    // Read the arguments the ways the commands do: numbers, whole numbers, words.
    engine::ScriptArguments numbers(e, "NUMBERS");
    for (size_t i = 0; i < e.args.size(); ++i) {
      const float low = i % 2 ? -10.0f : 0.0f, high = i % 3 ? 1.0f : 10000.0f;
      const float v = numbers.Number("N", low, high);
      if (numbers.Ok() && (!std::isfinite(v) || v < low || v > high)) std::abort();
    }
    if (numbers.Done() != numbers.Error().empty()) std::abort();
    engine::ScriptArguments mixed(e, "INDEX WORD [NUMBER]");
    const int index = mixed.Integer("INDEX", -1, 23);
    if (mixed.Ok() && (index < -1 || index > 23)) std::abort();
    (void)mixed.Word("WORD");
    const float optional = mixed.OptionalNumber("NUMBER", 0.0f, 3.0f, 3.0f);
    if (mixed.Ok() && !(optional >= 0.0f && optional <= 3.0f)) std::abort();
    (void)mixed.Done();
  }
  return 0;
}
