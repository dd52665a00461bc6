#include "engine/app/ScriptPlayer.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"

namespace engine {

namespace {
bool ParseFloats(const ScriptEvent& e, size_t count, float* out) {
  if (e.args.size() < count) return false;
  try {
    for (size_t i = 0; i < count; ++i) out[i] = std::stof(e.args[i]);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}
}  // namespace

ScriptPlayer::ScriptPlayer(Script script) : _script(std::move(script)) {}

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

Vec2 ScriptPlayer::ToPixels(float fx, float fy) {
  return {fx * static_cast<float>(Device::ScreenWidth()), fy * static_cast<float>(Device::ScreenHeight())};
}

bool ScriptPlayer::Finished() const { return _next >= _script.Events().size() && !_drag && !_releasePending; }

void ScriptPlayer::Advance(double now) {
  // Releases owed from last frame's taps come first, so a tap spans exactly one frame.
  if (_releasePending) {
    Input::Writer::MouseButton(0, false);
    _releasePending = false;
  }
  for (auto& key : _pendingKeyUps) Input::Writer::Key(key, false);
  _pendingKeyUps.clear();
  if (_drag) {
    const float t = _drag->duration > 0 ? static_cast<float>((now - _drag->start) / _drag->duration) : 1.0f;
    Input::Writer::PointerMoved(Lerp(_drag->from, _drag->to, t));
    if (t >= 1.0f) {
      Input::Writer::MouseButton(0, false);
      _drag.reset();
    }
  }
  const auto& events = _script.Events();
  while (_next < events.size() && events[_next].time <= now + 1e-9) {
    const ScriptEvent& e = events[_next++];
    bool handled = false;
    std::string error = RunBuiltIn(e, now, handled);
    if (!handled) error = ScriptCommands::Run(e);
    if (!error.empty()) {
      const std::string line = "script line " + std::to_string(e.line) + ": " + error;
      Log::Error(line);
      _errors.push_back(line);
    }
  }
}

std::string ScriptPlayer::RunBuiltIn(const ScriptEvent& e, double now, bool& handled) {
  handled = true;
  float v[5];
  const std::string& c = e.command;
  if (c == "quit") {
    _quit = true;
  } else if (c == "tap" || c == "down" || c == "up" || c == "move") {
    if (!ParseFloats(e, 2, v)) return c + " needs X and Y as screen fractions";
    Input::Writer::PointerMoved(ToPixels(v[0], v[1]));
    if (c == "tap" || c == "down") Input::Writer::MouseButton(0, true);
    if (c == "tap") _releasePending = true;
    if (c == "up") Input::Writer::MouseButton(0, false);
  } else if (c == "drag") {
    if (!ParseFloats(e, 5, v)) return "drag needs X0 Y0 X1 Y1 SECONDS";
    _drag = Drag{ToPixels(v[0], v[1]), ToPixels(v[2], v[3]), now, v[4]};
    Input::Writer::PointerMoved(_drag->from);
    Input::Writer::MouseButton(0, true);
  } else if (c == "key") {
    if (e.args.size() < 2) return "key needs NAME and down, up or tap";
    const std::string& action = e.args[1];
    if (action == "down") {
      Input::Writer::Key(e.args[0], true);
    } else if (action == "up") {
      Input::Writer::Key(e.args[0], false);
    } else if (action == "tap") {
      Input::Writer::Key(e.args[0], true);
      _pendingKeyUps.push_back(e.args[0]);
    } else {
      return "key action must be down, up or tap, not '" + action + "'";
    }
  } else {
    handled = false;
  }
  return {};
}

}  // namespace engine
