/*
 * Reads timed input scripts and keeps the table that maps command names to handlers. Load passes a
 * file's text to Parse, which stops at the first bad line and otherwise returns the events sorted
 * by time. Commands report trouble as text: Run returns it at once, while a command that marked
 * itself deferred hands it in later through ReportLate. The table, the deferred mark and the late
 * messages are shared by the whole process and have no locking.
 */
#include "engine/app/Script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

std::optional<Script> Script::Parse(const std::string& text, std::string& error) {
  Script script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    std::string timeText;
    words >> timeText;
    ScriptEvent e;
    e.line = number;
    try {
      size_t used = 0;
      // The count of characters used catches trailing text: "1.5x" reads as 1.5 but uses 3 of 4
      // characters and is refused.
      e.time = std::stod(timeText, &used);
      // nan or inf would never fall due and would hold back every later line.
      if (used != timeText.size() || !std::isfinite(e.time) || e.time < 0) throw std::invalid_argument(timeText);
    } catch (const std::exception&) {
      error = "line " + std::to_string(number) + ": '" + timeText + "' is not a time in seconds";
      return std::nullopt;
    }
    if (!(words >> e.command)) {
      error = "line " + std::to_string(number) + ": a command must follow the time";
      return std::nullopt;
    }
    for (std::string w; words >> w;) e.args.push_back(w);
    script._events.push_back(std::move(e));
  }
  // The sort must be stable, since lines with equal times have to run in file order.
  std::stable_sort(script._events.begin(), script._events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
  std::ifstream f(path);
  if (!f) {
    error = "cannot read script '" + path + "'";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << f.rdbuf();
  auto s = Parse(buffer.str(), error);
  if (!s) error = path + ": " + error;
  return s;
}

namespace {
std::map<std::string, ScriptCommands::Handler>& Handlers() {
  // Created on first use, so static initialisers in other files can register commands, and not
  // destroyed at exit.
  static auto* h = new std::map<std::string, ScriptCommands::Handler>();
  return *h;
}
}  // namespace

// Registering a name again replaces its handler.
void ScriptCommands::Register(const std::string& name, Handler handler) { Handlers()[name] = std::move(handler); }
bool ScriptCommands::Has(const std::string& name) { return Handlers().count(name) > 0; }

std::string ScriptCommands::Run(const ScriptEvent& event) {
  auto it = Handlers().find(event.command);
  if (it == Handlers().end()) return "unknown command '" + event.command + "'";
  return it->second(event);
}

namespace {
bool g_deferred = false;
std::vector<std::string>& Late() {
  static auto* late = new std::vector<std::string>();
  return *late;
}
}  // namespace

void ScriptCommands::MarkDeferred() { g_deferred = true; }

// Reading clears the mark, so one command's deferral does not carry over to the next.
bool ScriptCommands::TakeDeferred() { return std::exchange(g_deferred, false); }

void ScriptCommands::ReportLate(const ScriptEvent& event, const std::string& error) {
  const std::string line = "script line " + std::to_string(event.line) + ": " + error;
  Log::Error(line);
  Late().push_back(line);
}

// Hands over the messages and leaves the list empty, so each late failure is counted once.
std::vector<std::string> ScriptCommands::TakeLate() { return std::exchange(Late(), {}); }

std::vector<std::string> ScriptCommands::Names() {
  std::vector<std::string> out;
  for (auto& [n, _] : Handlers()) out.push_back(n);
  return out;
}

}  // namespace engine
