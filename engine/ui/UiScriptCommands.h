#pragma once
// Included by the app, which links the script commands; the interface library itself
// does not depend on the app.
#include "engine/app/Script.h"
#include "engine/ui/UiModule.h"

namespace engine {

/// Registers the interface's script commands: `press NAME` taps the centre of the active
/// interface object named NAME, as soon as the pointer reaches it there and it takes presses
/// (a button still popping in waits; see UiModule::Press).
inline void RegisterUiScriptCommands() {
  ScriptCommands::Register("press", [](const ScriptEvent& e) -> std::string {
    if (e.args.empty()) return "press needs the name of an interface object";
    std::string name = e.args[0];
    for (size_t i = 1; i < e.args.size(); ++i) name += " " + e.args[i];  // names may hold spaces
    bool deferred = false;
    std::string error = UiModule::Press(
        name, [e](const std::string& late) { ScriptCommands::ReportLate(e, late); }, &deferred);
    if (deferred) ScriptCommands::MarkDeferred();
    return error;
  });
}

}  // namespace engine
