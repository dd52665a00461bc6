#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One timed line of an input script: "1.50 tap 0.50 0.40".
struct ScriptEvent {
  double time = 0.0;
  std::string command;
  std::vector<std::string> args;
  int line = 0;
};

/// A parsed input script. Lines are "<seconds> <command> <args...>"; blank lines and
/// lines starting with '#' are skipped. Events run in time order, ties in file order.
class Script {
 public:
  /// Parses script text; on a bad line returns nothing and sets `error` to a message naming it.
  static std::optional<Script> Parse(const std::string& text, std::string& error);
  static std::optional<Script> Load(const std::string& path, std::string& error);

  const std::vector<ScriptEvent>& Events() const { return _events; }

 private:
  std::vector<ScriptEvent> _events;
};

/// Script commands by name. The host registers the pointer and key commands; the game
/// adds its own ("select", "press", debug commands) as it grows.
class ScriptCommands {
 public:
  /// Returns an error message, or an empty string when the command ran.
  using Handler = std::function<std::string(const ScriptEvent&)>;
  static void Register(const std::string& name, Handler handler);
  static bool Has(const std::string& name);
  static std::string Run(const ScriptEvent& event);
  static std::vector<std::string> Names();

  /// A command that could not act at once (a press waiting for its button) says so from
  /// its handler; the player then leaves the recording of the run to the input it makes
  /// later. Read and cleared by the player after each command.
  static void MarkDeferred();
  static bool TakeDeferred();
  /// A deferred command that later failed: logged at once, and counted among the player's
  /// problems with the event's line.
  static void ReportLate(const ScriptEvent& event, const std::string& error);
  static std::vector<std::string> TakeLate();
};

}  // namespace engine
