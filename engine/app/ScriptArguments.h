#pragma once
#include <string>

#include "engine/app/Script.h"

namespace engine {

/// Reads a script line's arguments in order, for every command alike. A number must be
/// finite and within the range the command gives, so that no script can hand the game a
/// nan, an infinity or a value that would empty the world. The first problem is kept:
///
///   ScriptArguments a(e, "X Y");
///   const float x = a.Number("X", 0, 1), y = a.Number("Y", 0, 1);
///   if (!a.Done()) return a.Error();   // "tap: Y 'nan' is not a finite number"
///
/// The player adds the line number to the message.
class ScriptArguments {
 public:
  /// `usage` names the arguments, for the message when some are missing ("X Y FORCE RADIUS").
  ScriptArguments(const ScriptEvent& event, std::string usage) : _event(event), _usage(std::move(usage)) {}

  /// The next argument as a number in [low, high] (0 on failure).
  float Number(const char* name, float low, float high);
  /// The next argument, when there is one, else `fallback`.
  float OptionalNumber(const char* name, float low, float high, float fallback);
  /// The next argument as a whole number in [low, high] (0 on failure).
  int Integer(const char* name, int low, int high);
  /// The next argument as it stands.
  std::string Word(const char* name);

  /// True when every argument read was good and none is left over.
  bool Done();
  bool Ok() const { return _error.empty(); }
  /// "COMMAND: problem", or empty.
  const std::string& Error() const { return _error; }

 private:
  const std::string* Next(const char* name);
  void Fail(const std::string& problem);

  const ScriptEvent& _event;
  std::string _usage;
  size_t _next = 0;
  std::string _error;
};

}  // namespace engine
