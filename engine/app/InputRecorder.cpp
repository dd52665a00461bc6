/*
 * Turns the stream of queued input into script lines that the player can read back. Start hooks an
 * observer into the input queue, SetTime opens each frame, and Queued translates what arrives,
 * merging it with the last line where one command says the same. Input that arrives after a frame
 * has sampled its queue is held as owing a time until the next SetTime. BeginCommand and
 * EndCommand bracket a script's own commands, so that either their input or their line is
 * recorded, not both. Finish unhooks the observer and writes the file.
 */
#include "engine/app/InputRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/input/Input.h"
#include "engine/platform/Device.h"

namespace engine {
namespace {

/// The shortest text that reads back as exactly `v`.
std::string Exact(double v) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

}  // namespace

void InputRecorder::Start(const std::vector<std::string>& header) {
  _header = header;
  _lines.clear();
  // A press may come before any move, so the pointer starts from where the mouse is now.
  _pointer = Input::MousePosition();
  _held = false;
  _listening = true;
  // The observer holds a pointer to this recorder, which must therefore stay alive and in place
  // until Finish removes it.
  Input::Writer::SetObserver([this](Input::Writer::Queued kind, int button, bool down, std::string_view key, const Vec2& p) {
    Queued(static_cast<int>(kind), button, down, std::string(key), p);
  });
}

void InputRecorder::SetTime(double seconds) {
  // Calling again with the same time stays in the same frame. The first call counts even at 0 s,
  // where the time equals the initial value, so the first frame is number 1.
  if (seconds != _time || _frame == 0) ++_frame;
  _time = seconds;
  _afterFrame = false;
  for (Line& l : _lines)
    if (l.timeOwed) {
      l.time = seconds;
      l.timeOwed = false;
    }
}



void InputRecorder::BeginCommand() {
  if (_commandDepth++ == 0) _commandQueued = false;
}

void InputRecorder::EndCommand(const ScriptEvent& event, bool ran) {
  // The depth is lowered before anything can return, which keeps the calls paired. Only the
  // outermost command may write its line, and only if nothing was queued while it ran.
  if (--_commandDepth > 0 || _commandQueued || !_listening || !ran) return;
  std::string text = event.command;
  for (const std::string& a : event.args) text += " " + a;
  Add({_time, _frame, text, {}, Line::Other, {}});
}

std::string InputRecorder::Fraction(float pixels, float size) const {
  // The player turns a fraction f into f x size pixels: find the f that gives `pixels` again.
  float f = size > 0.0f ? pixels / size : 0.0f;
  // Dividing and multiplying in float can miss the pixel by a rounding step, so f is nudged to its
  // neighbouring floats, four at most. For 640 of 1280 pixels f is 0.5, the product is exact and
  // no step is taken.
  for (int step = 0; step < 4 && f * size != pixels; ++step) f = std::nextafter(f, f * size < pixels ? 2.0f : -2.0f);
  // Written as the exact value of the float, which the script reader gives back unchanged.
  return Exact(static_cast<double>(std::clamp(f, 0.0f, 1.0f)));
}

std::string InputRecorder::Point(const Vec2& p) const {
  return Fraction(p.x, static_cast<float>(Device::ScreenWidth())) + " " +
         Fraction(p.y, static_cast<float>(Device::ScreenHeight()));
}

void InputRecorder::Queued(int kind, int button, bool down, const std::string& key, const Vec2& position) {
  // A command that queued input is recorded through that input. The Sampled notice is no input, so
  // it does not count.
  if (_commandDepth > 0 && kind != static_cast<int>(Input::Writer::Queued::Sampled)) _commandQueued = true;
  switch (static_cast<Input::Writer::Queued>(kind)) {
    case Input::Writer::Queued::Move:
      // Remembered even while nothing is pressed, because the next press is written at this
      // position.
      _pointer = position;
      if (!_held) return;
      // One move a frame is enough: a later one in the same frame replaces it.
      if (!_lines.empty() && _lines.back().kind == Line::Move && _lines.back().frame == CurrentFrame()) _lines.pop_back();
      Add({_time, _frame, "move " + Point(_pointer), _pointer, Line::Move, {}});
      return;
    case Input::Writer::Queued::Button:
      // Repeated presses or releases that change nothing are dropped here, as are buttons other
      // than the first.
      if (button != 0 || down == _held) return;
      _held = down;
      if (down) {
        Add({_time, _frame, "down " + Point(_pointer), _pointer, Line::Down, {}});
        return;
      }
      // A press released in the next frame where it went down is a tap.
      if (!_lines.empty() && _lines.back().kind == Line::Down && _lines.back().frame == CurrentFrame() - 1 &&
          _lines.back().position == _pointer) {
        // The earlier press line is rewritten in place and keeps its time. Pressed in frame 5 and
        // released in frame 6 makes a tap; a release in frame 5 or 7 gets its own line.
        _lines.back().text = "tap " + Point(_pointer);
        _lines.back().kind = Line::Other;
        return;
      }
      Add({_time, _frame, "up " + Point(_pointer), _pointer, Line::Up, {}});
      return;
    case Input::Writer::Queued::Sampled:
      // What is queued from now on (a release the interface owes, say) is sampled next frame.
      _afterFrame = true;
      return;
    case Input::Writer::Queued::Key:
      // Only the last line is looked at, so a key whose press was followed by other input keeps
      // separate down and up lines and the order is preserved.
      if (!down && !_lines.empty() && _lines.back().kind == Line::KeyDown && _lines.back().key == key &&
          _lines.back().frame == CurrentFrame() - 1) {
        _lines.back().text = "key " + key + " tap";
        _lines.back().kind = Line::Other;
        return;
      }
      Add({_time, _frame, "key " + key + (down ? " down" : " up"), {}, down ? Line::KeyDown : Line::KeyUp, key});
      return;
    case Input::Writer::Queued::PadAxis: {
      // The axis's last value in a frame is the one sampled.
      const std::string padKey = "pad axis " + key;
      if (!_lines.empty() && _lines.back().kind == Line::Other && _lines.back().key == padKey &&
          _lines.back().frame == CurrentFrame())
        _lines.pop_back();
      Add({_time, _frame, "gamepad " + key + " " + Exact(static_cast<double>(position.x)), {}, Line::Other, padKey});
      return;
    }
    case Input::Writer::Queued::PadButton: {
      // The prefix keeps a pad button from being paired with a keyboard key of the same name.
      const std::string padKey = "pad " + key;
      if (!down && !_lines.empty() && _lines.back().kind == Line::KeyDown && _lines.back().key == padKey &&
          _lines.back().frame == CurrentFrame() - 1) {
        _lines.back().text = "gamepad " + key + " tap";
        _lines.back().kind = Line::Other;
        return;
      }
      Add({_time, _frame, "gamepad " + key + (down ? " down" : " up"), {}, down ? Line::KeyDown : Line::KeyUp, padKey});
      return;
    }
  }
}

void InputRecorder::Add(Line line) {
  if (_afterFrame) {
    // Sampled in frame 7, such a line belongs to frame 8 and gets that frame's time from the next
    // SetTime.
    line.frame = _frame + 1;
    line.timeOwed = true;
  }
  _lines.push_back(std::move(line));
}

std::string InputRecorder::Text() const {
  std::string out;
  for (const std::string& h : _header) out += "# " + h + "\n";
  // A line still owed its time was queued after the last frame, so no frame of the run took it and
  // it is left out.
  for (const Line& l : _lines)
    if (!l.timeOwed) out += Exact(l.time) + " " + l.text + "\n";
  return out;
}

bool InputRecorder::Finish(const std::string& path, double endSeconds, std::string& error) {
  if (_listening) Input::Writer::SetObserver({});
  _listening = false;
  std::ofstream f(path, std::ios::trunc);
  f << Text() << Exact(endSeconds) << " quit\n";
  // Closed before the check, so that a failure to flush the last data is noticed too.
  f.close();
  if (!f) {
    error = "cannot write the recording to '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace engine
