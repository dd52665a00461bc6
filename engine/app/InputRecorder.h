#pragma once
#include <string>
#include <vector>

#include "engine/app/Script.h"
#include "engine/base/Math.h"

namespace engine {

/// Writes the player's input of a run (`--record FILE`) as a script in the format the
/// hosts play back: pointer presses, moves while pressed and releases as `down`, `move` and
/// `up` (a press released in the next frame at the same place as `tap`), keys as `key NAME
/// down|up|tap`, game controllers as `gamepad AXIS VALUE` (a frame's last value) and
/// `gamepad BUTTON down|up|tap`, and the game's own commands of a played script (`select`, `city`, ...) as
/// they stand. Times are the run's seconds, written exactly, so a headless recording played
/// with the same --seed, --scene and --frame-time gives the same run. Positions are screen
/// fractions chosen so that they land on the very pixel recorded. Other mouse buttons and the
/// wheel have no script command and are left out.
class InputRecorder {
 public:
  /// Starts listening to the input queue; `header` lines go first, as comments.
  void Start(const std::vector<std::string>& header);
  /// The time of the events queued from now on (called by the host before each frame's input).
  void SetTime(double seconds);
  /// A script command is running: input it queues is its own and is recorded as the events;
  /// a command that queues none is recorded as its line, when it `ran` (a failed one is not).
  void BeginCommand();
  void EndCommand(const ScriptEvent& event, bool ran);
  /// Stops listening and writes the script, ending with `quit` at `endSeconds`.
  bool Finish(const std::string& path, double endSeconds, std::string& error);
  /// The script so far, without the quit (tests).
  std::string Text() const;

 private:
  struct Line {
    double time;
    long frame;
    std::string text;
    Vec2 position;  // pointer lines: where
    enum Kind { Down, Move, Up, KeyDown, KeyUp, Other } kind;
    std::string key;
    bool timeOwed = false;  // queued after a frame: takes the next frame's time
  };
  void Queued(int kind, int button, bool down, const std::string& key, const Vec2& position);
  void Add(Line line);
  /// The frame the events queued now belong to.
  long CurrentFrame() const { return _afterFrame ? _frame + 1 : _frame; }
  std::string Fraction(float pixels, float size) const;
  std::string Point(const Vec2& p) const;

  std::vector<std::string> _header;
  std::vector<Line> _lines;
  double _time = 0.0;
  long _frame = 0;
  Vec2 _pointer{0.0f};
  bool _held = false;
  int _commandDepth = 0;
  bool _commandQueued = false;
  bool _listening = false;
  bool _afterFrame = false;
};

}  // namespace engine
