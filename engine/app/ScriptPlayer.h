#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Script.h"
#include "engine/base/Math.h"
#include "engine/input/Input.h"

namespace engine {

/// Plays an input script into the input queue, frame by frame. Built-in commands:
///   tap X Y              press and release the primary pointer at screen fractions
///   drag X0 Y0 X1 Y1 D   press at the first point, move to the second over D seconds, release
///   down X Y / up X Y    press or release the primary pointer
///   move X Y             move the pointer
///   key NAME down|up|tap
///   gamepad AXIS VALUE   a game controller's axis (leftx, lefty, ... ; sticks -1..1, y up)
///   gamepad BUTTON down|up|tap
///   quit                 end the run
/// Any other command goes to ScriptCommands.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(Script script);
  /// The player of a run's --script: nothing when `path` is empty, and false (with a log
  /// line) when the script cannot be read or parsed.
  static bool ForRun(const std::string& path, std::optional<ScriptPlayer>& player);
  /// Runs every event due by `now` (seconds of unscaled run time) and moves gestures on.
  void Advance(double now);
  bool QuitRequested() const { return _quit; }
  /// Problems met so far, one a line ("line 3: unknown command 'fly'").
  /// Includes deferred commands that failed later (`ScriptCommands::ReportLate`).
  const std::vector<std::string>& Errors() const;
  bool Finished() const;
  /// Tells `recorder` about every game command it runs (a recording of a scripted run).
  void SetRecorder(class InputRecorder* recorder) { _recorder = recorder; }

 private:
  struct Drag {
    Vec2 from, to;
    double start, duration;
  };
  std::string RunBuiltIn(const ScriptEvent& e, double now, bool& handled);
  static Vec2 ToPixels(float fx, float fy);
  /// A finger's touch as the window host passes it on: the first finger down also moves
  /// the pointer and holds mouse button 0 until it lifts.
  void Finger(int finger, TouchPhase phase, const Vec2& position);

  Script _script;
  size_t _next = 0;
  bool _quit = false;
  bool _releasePending = false;
  std::optional<Drag> _drag;
  std::vector<std::string> _pendingKeyUps;
  std::vector<GamepadButton> _pendingPadUps;
  std::vector<std::pair<int, Vec2>> _pendingFingerUps;  // fingers tapped last frame
  std::vector<int> _fingersDown;
  std::optional<int> _primaryFinger;  // the finger that is also the mouse
  mutable std::vector<std::string> _errors;
  class InputRecorder* _recorder = nullptr;
};

}  // namespace engine
