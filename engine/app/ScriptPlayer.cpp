/*
 * Plays a parsed script into the input queue, one call of Advance per frame. Advance first settles
 * what earlier frames owe, such as the release of a tap or the next step of a drag, and then runs
 * the events that have fallen due. RunBuiltIn handles pointer, touch, key and gamepad commands
 * itself, and other names go to the registered commands. Problems are logged and collected with
 * their script line, and the script carries on. The host reads QuitRequested and Finished to
 * decide when to stop.
 */
#include "engine/app/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/InputRecorder.h"
#include "engine/app/ScriptArguments.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"

namespace engine {


ScriptPlayer::ScriptPlayer(Script script) : _script(std::move(script)) {}

// False means that the script could not be loaded. An empty path is no failure: it returns true
// with no player.
bool ScriptPlayer::ForRun(const std::string& path, std::optional<ScriptPlayer>& player) {
  player.reset();
  if (path.empty()) return true;
  std::string error;
  auto script = Script::Load(path, error);
  if (!script) {
    Log::Error(error);
    return false;
  }
  player.emplace(std::move(*script));
  return true;
}

// At 1280 pixels wide, 0.5 becomes 640. The recorder picks its fractions so that this same float
// product gives the recorded pixel, so the two calculations must stay alike.
Vec2 ScriptPlayer::ToPixels(float fx, float fy) {
  return {fx * static_cast<float>(Device::ScreenWidth()), fy * static_cast<float>(Device::ScreenHeight())};
}

const std::vector<std::string>& ScriptPlayer::Errors() const {
  // Late failures are moved over whenever the list is asked for, so a caller sees them without
  // another Advance.
  for (std::string& late : ScriptCommands::TakeLate()) _errors.push_back(std::move(late));
  return _errors;
}

bool ScriptPlayer::Finished() const {
  return _next >= _script.Events().size() && !_drag && !_releasePending && _pendingFingerUps.empty();
}

void ScriptPlayer::Advance(double now) {
  Errors();  // problems of deferred commands, in the order they came
  // Releases owed from last frame's taps come first, so a tap spans exactly one frame.
  if (_releasePending) {
    // The press was queued in the previous call and a frame has sampled it since. Releasing before
    // new events run also lets a tap due now start from a released button.
    Input::Writer::MouseButton(0, false);
    _releasePending = false;
  }
  for (const auto& [finger, at] : _pendingFingerUps) Finger(finger, TouchPhase::Ended, at);
  _pendingFingerUps.clear();
  for (auto& key : _pendingKeyUps) Input::Writer::Key(key, false);
  _pendingKeyUps.clear();
  for (GamepadButton button : _pendingPadUps) Input::Writer::GamepadButtonEvent(button, false);
  _pendingPadUps.clear();
  if (_drag) {
    // A drag begun at 1.0 s for 2 s is halfway at 2.0 s and is released at 3.0 s. A duration of
    // zero gives 1 at once, which avoids the division and ends the drag on the call after its
    // press.
    const float t = _drag->duration > 0 ? static_cast<float>((now - _drag->start) / _drag->duration) : 1.0f;
    Input::Writer::PointerMoved(Lerp(_drag->from, _drag->to, t));
    if (t >= 1.0f) {
      Input::Writer::MouseButton(0, false);
      _drag.reset();
    }
  }
  const auto& events = _script.Events();
  // The small margin lets a line run in its intended frame when the frame's multiplied time comes
  // out a rounding error below it.
  while (_next < events.size() && events[_next].time <= now + 1e-9) {
    // The index moves on before the command runs, so a failing line is reported once and not tried
    // again.
    const ScriptEvent& e = events[_next++];
    bool handled = false;
    std::string error = RunBuiltIn(e, now, handled);
    if (!handled) {
      // Only registered commands are bracketed. Input from the built-in ones reaches the recorder
      // through the input queue's observer.
      if (_recorder) _recorder->BeginCommand();
      error = ScriptCommands::Run(e);
      const bool deferred = ScriptCommands::TakeDeferred();
      // A deferred command's input is recorded when it is made.
      if (_recorder) _recorder->EndCommand(e, error.empty() && !deferred);
    }
    if (!error.empty()) {
      const std::string line = "script line " + std::to_string(e.line) + ": " + error;
      Log::Error(line);
      _errors.push_back(line);
    }
  }
}

// Sends a touch and lets the first finger down act as the mouse too. If finger 3 goes down and
// then 5, the pointer follows 3; when 3 lifts, 5 does not take over, and the next finger to go
// down becomes the pointer.
void ScriptPlayer::Finger(int finger, TouchPhase phase, const Vec2& position) {
  Input::Writer::TouchEvent(finger, phase, position);
  if (phase == TouchPhase::Began) {
    _fingersDown.push_back(finger);
    if (!_primaryFinger) _primaryFinger = finger;
  }
  if (_primaryFinger == finger) {
    // The pointer moves before the button changes, so press and release happen at the finger's
    // position.
    Input::Writer::PointerMoved(position);
    if (phase == TouchPhase::Began) Input::Writer::MouseButton(0, true);
  }
  if (phase == TouchPhase::Ended) {
    std::erase(_fingersDown, finger);
    if (_primaryFinger == finger) {
      Input::Writer::MouseButton(0, false);
      _primaryFinger.reset();
    }
  }
}

std::string ScriptPlayer::RunBuiltIn(const ScriptEvent& e, double now, bool& handled) {
  // Set first so that an early return with an error still counts as handled and the line is not
  // offered to the registered commands.
  handled = true;
  const std::string& c = e.command;
  if (c == "quit") {
    // Only raises a flag; other lines due in the same call still run before the host looks at it.
    _quit = true;
  } else if (c == "tap" || c == "down" || c == "up" || c == "move") {
    ScriptArguments a(e, "X Y as screen fractions, then a finger id for a touch");
    const float x = a.Number("X", 0.0f, 1.0f);
    const float y = a.Number("Y", 0.0f, 1.0f);
    // A whole number after the position is a finger; anything else there is left over.
    const bool touch = e.args.size() > 2 && !e.args[2].empty() &&
                       std::all_of(e.args[2].begin(), e.args[2].end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    // Digits alone decide that this is a touch, and the range is checked here: 12 is refused as a
    // finger, while "x" is left unread and makes Done fail.
    const int finger = touch ? a.Integer("FINGER", 0, 9) : 0;
    if (!a.Done()) return a.Error();
    if (touch) {
      const Vec2 at = ToPixels(x, y);
      // A finger must be up before it goes down and down before it moves or lifts, so a mistake in
      // the script is reported instead of being queued.
      const bool isDown = std::find(_fingersDown.begin(), _fingersDown.end(), finger) != _fingersDown.end();
      if (c == "tap" || c == "down") {
        if (isDown) return c + ": finger " + std::to_string(finger) + " is already down";
        Finger(finger, TouchPhase::Began, at);
        if (c == "tap") _pendingFingerUps.emplace_back(finger, at);
      } else {
        if (!isDown) return c + ": finger " + std::to_string(finger) + " is not down";
        Finger(finger, c == "up" ? TouchPhase::Ended : TouchPhase::Moved, at);
      }
      return {};
    }
    Input::Writer::PointerMoved(ToPixels(x, y));
    if (c == "tap" || c == "down") Input::Writer::MouseButton(0, true);
    if (c == "tap") _releasePending = true;
    if (c == "up") Input::Writer::MouseButton(0, false);
  } else if (c == "drag") {
    ScriptArguments a(e, "X0 Y0 X1 Y1 SECONDS");
    const float x0 = a.Number("X0", 0.0f, 1.0f), y0 = a.Number("Y0", 0.0f, 1.0f);
    const float x1 = a.Number("X1", 0.0f, 1.0f), y1 = a.Number("Y1", 0.0f, 1.0f);
    const float seconds = a.Number("SECONDS", 0.0f, 3600.0f);
    if (!a.Done()) return a.Error();
    _drag = Drag{ToPixels(x0, y0), ToPixels(x1, y1), now, seconds};
    // This call only presses at the starting point; movement begins with the next Advance, which
    // steps the drag before it runs events.
    Input::Writer::PointerMoved(_drag->from);
    Input::Writer::MouseButton(0, true);
  } else if (c == "key") {
    ScriptArguments a(e, "NAME and down, up or tap");
    const std::string key = a.Word("NAME");
    const std::string action = a.Word("down, up or tap");
    if (!a.Done()) return a.Error();
    if (action == "down") {
      Input::Writer::Key(key, true);
    } else if (action == "up") {
      Input::Writer::Key(key, false);
    } else if (action == "tap") {
      Input::Writer::Key(key, true);
      // Released at the start of the next Advance, so that one frame sees the key held.
      _pendingKeyUps.push_back(key);
    } else {
      return "key action must be down, up or tap, not '" + action + "'";
    }
  } else if (c == "gamepad") {
    // A pad's axis set to a value, or one of its buttons pressed like a key; the script's
    // pad counts as connected from its first line.
    ScriptArguments a(e, "a pad axis and a value, or a pad button and down, up or tap");
    const std::string name = a.Word("NAME");
    const std::string what = a.Word("VALUE or ACTION");
    if (!a.Done()) return a.Error();
    // The count is set only when no pad is connected, so one already there keeps its count.
    if (!Input::GamepadConnected()) Input::Writer::GamepadCount(1);
    GamepadAxis axis;
    GamepadButton button;
    if (Input::GamepadAxisNamed(name, axis)) {
      char* end = nullptr;
      const float value = std::strtof(what.c_str(), &end);
      // The whole word must be used up: "0.5x" stops at the x and is refused. An empty word needs
      // its own test because its end pointer would match.
      if (what.empty() || end != what.c_str() + what.size() || !std::isfinite(value))
        return "gamepad axis " + name + " needs a number, not '" + what + "'";
      Input::Writer::GamepadAxisMoved(axis, value);
    } else if (Input::GamepadButtonNamed(name, button)) {
      if (what == "down") {
        Input::Writer::GamepadButtonEvent(button, true);
      } else if (what == "up") {
        Input::Writer::GamepadButtonEvent(button, false);
      } else if (what == "tap") {
        Input::Writer::GamepadButtonEvent(button, true);
        _pendingPadUps.push_back(button);
      } else {
        return "gamepad button action must be down, up or tap, not '" + what + "'";
      }
    } else {
      return "no gamepad axis or button is called '" + name + "'";
    }
  } else {
    // Sends Advance on to the registered commands, so a built-in name wins over a registered one.
    handled = false;
  }
  return {};
}

}  // namespace engine
