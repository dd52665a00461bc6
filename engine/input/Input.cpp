/*
 * Turns host events into input state that stands still for a whole frame. Writer calls append to a
 * queue and, except for scrolls, touches and pad counts, also tell the observer. BeginFrame clears
 * the last frame's edges, replays the queue in order and empties it. The getters only read the
 * result, so an event stays invisible until the next BeginFrame. The state is one global without a
 * lock, so writing and reading must not overlap on different threads.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine {
namespace {

// `down` and `up` are edges that last one frame, while `held` carries over between frames. A press
// and release sampled together leave both edges set and `held` false.
struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;
};

// One record serves every kind of event, so the fields change meaning with `kind`. `code` is a
// mouse button, a finger id, a pad count or an axis or button index; `position` can also carry a
// scroll delta, or an axis value in x.
struct Pending {
  enum Kind { Move, Mouse, Scroll, Key, TouchE, PadCount, PadAxis, PadButton } kind;
  int code = 0;
  bool down = false;
  std::string key;
  Vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

struct State {
  std::vector<Pending> queue;
  ButtonState mouse[3];
  Vec2 mousePosition{0.0f};
  Vec2 scroll{0.0f};
  // The transparent comparator lets FindKey search with a string_view without building a string
  // for each query.
  std::map<std::string, ButtonState, std::less<>> keys;
  std::vector<Touch> touches;
  bool anyKeyDown = false;
  int pads = 0;
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
  std::array<ButtonState, static_cast<size_t>(GamepadButton::Count)> padButtons{};
};
State g;

// The position of a name is the value of its enumerator, both when looking up a name and when
// reporting to the observer. The order must therefore follow GamepadButton, and AxisNames must
// follow GamepadAxis in the same way.
constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> ButtonNames{
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::array<std::string_view, static_cast<size_t>(GamepadAxis::Count)> AxisNames{
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

size_t Index(GamepadAxis a) { return static_cast<size_t>(a); }
size_t Index(GamepadButton b) { return static_cast<size_t>(b); }
bool Valid(GamepadAxis a) { return Index(a) < AxisNames.size(); }
bool Valid(GamepadButton b) { return Index(b) < ButtonNames.size(); }

// Sets an edge only when the state really changes: a second press while held gives no new `down`,
// and a release of a button that is not held gives no `up`.
void Press(ButtonState& b, bool down) {
  if (down) {
    if (!b.held) b.down = true;
    b.held = true;
  } else if (b.held) {
    b.up = true;
    b.held = false;
  }
}

const ButtonState* FindKey(std::string_view key) {
  auto it = g.keys.find(key);
  return it == g.keys.end() ? nullptr : &it->second;
}

}  // namespace

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && g.mouse[b].down; }
// Testing `down` as well makes a quick click count: pressed and released between two samplings,
// the button is no longer held but still reads true for that frame.
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && (g.mouse[b].held || g.mouse[b].down); }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && g.mouse[b].up; }
Vec2 Input::MousePosition() { return g.mousePosition; }
Vec2 Input::MouseScrollDelta() { return g.scroll; }
int Input::TouchCount() { return static_cast<int>(g.touches.size()); }
Touch Input::GetTouch(int index) {
  // An index out of range gives a default Touch, whose phase is Began, so the result alone does
  // not show that there was no such touch. Check TouchCount first.
  if (index < 0 || index >= TouchCount()) return {};
  return g.touches[static_cast<size_t>(index)];
}
bool Input::GetKeyDown(std::string_view key) {
  const auto* k = FindKey(key);
  return k && k->down;
}
bool Input::GetKey(std::string_view key) {
  const auto* k = FindKey(key);
  return k && (k->held || k->down);
}
bool Input::GetKeyUp(std::string_view key) {
  const auto* k = FindKey(key);
  return k && k->up;
}
bool Input::AnyKeyDown() { return g.anyKeyDown; }

bool Input::GamepadConnected() { return g.pads > 0; }
float Input::GetGamepadAxis(GamepadAxis a) { return Valid(a) ? g.axes[Index(a)] : 0.0f; }
bool Input::GetGamepadButtonDown(GamepadButton b) { return Valid(b) && g.padButtons[Index(b)].down; }
bool Input::GetGamepadButton(GamepadButton b) {
  return Valid(b) && (g.padButtons[Index(b)].held || g.padButtons[Index(b)].down);
}
bool Input::GetGamepadButtonUp(GamepadButton b) { return Valid(b) && g.padButtons[Index(b)].up; }

// Matches the exact lower-case name and leaves `button` as it was when there is no match.
bool Input::GamepadButtonNamed(std::string_view name, GamepadButton& button) {
  for (size_t i = 0; i < ButtonNames.size(); ++i)
    if (ButtonNames[i] == name) {
      button = static_cast<GamepadButton>(i);
      return true;
    }
  return false;
}

bool Input::GamepadAxisNamed(std::string_view name, GamepadAxis& axis) {
  for (size_t i = 0; i < AxisNames.size(); ++i)
    if (AxisNames[i] == name) {
      axis = static_cast<GamepadAxis>(i);
      return true;
    }
  return false;
}

namespace {
// Kept outside State, so that Reset, which replaces the whole of `g`, does not drop the observer.
Input::Writer::Observer g_observer;
}  // namespace

void Input::Writer::SetObserver(Observer observer) { g_observer = std::move(observer); }

void Input::Writer::PointerMoved(const Vec2& p) {
  g.queue.push_back({Pending::Move, 0, false, {}, p});
  if (g_observer) g_observer(Queued::Move, 0, false, {}, p);
}
void Input::Writer::MouseButton(int button, bool down) {
  g.queue.push_back({Pending::Mouse, button, down, {}, g.queue.empty() ? g.mousePosition : g.queue.back().position});
  if (g_observer) g_observer(Queued::Button, button, down, {}, g.queue.back().position);
}
void Input::Writer::Scroll(const Vec2& d) { g.queue.push_back({Pending::Scroll, 0, false, {}, d}); }
void Input::Writer::Key(std::string_view key, bool down) {
  g.queue.push_back({Pending::Key, 0, down, std::string(key), {}});
  if (g_observer) g_observer(Queued::Key, 0, down, key, {});
}
void Input::Writer::TouchEvent(int fingerId, TouchPhase phase, const Vec2& p) {
  Pending e{Pending::TouchE, fingerId, false, {}, p};
  e.phase = phase;
  g.queue.push_back(e);
}

void Input::Writer::GamepadCount(int connected) {
  Pending e{Pending::PadCount, std::max(connected, 0), false, {}, {}};
  g.queue.push_back(e);
}
void Input::Writer::GamepadAxisMoved(GamepadAxis axis, float value) {
  if (!Valid(axis)) return;
  const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
  // Clamping would let a NaN through, so values that are not finite become 0 first. A value of
  // -0.2 becomes 0 on a trigger but stays -0.2 on a stick.
  const float v = std::isfinite(value) ? std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f) : 0.0f;
  g.queue.push_back({Pending::PadAxis, static_cast<int>(axis), false, {}, Vec2{v, 0.0f}});
  if (g_observer) g_observer(Queued::PadAxis, static_cast<int>(axis), false, AxisNames[Index(axis)], Vec2{v, 0.0f});
}
void Input::Writer::GamepadButtonEvent(GamepadButton button, bool down) {
  if (!Valid(button)) return;
  g.queue.push_back({Pending::PadButton, static_cast<int>(button), down, {}, {}});
  if (g_observer) g_observer(Queued::PadButton, static_cast<int>(button), down, ButtonNames[Index(button)], {});
}

void Input::Writer::BeginFrame() {
  if (g_observer) g_observer(Queued::Sampled, 0, false, {}, {});
  // Edges are cleared before the queue is replayed; done afterwards, this would wipe the presses
  // that are about to be sampled.
  for (auto& m : g.mouse) m.down = m.up = false;
  for (auto& [_, k] : g.keys) k.down = k.up = false;
  for (auto& b : g.padButtons) b.down = b.up = false;
  g.scroll = Vec2{0.0f};
  g.anyKeyDown = false;
  // Ended touches leave; the rest stand still unless an event moves them.
  std::erase_if(g.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : g.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2{0.0f};
  }
  for (const Pending& e : g.queue) {
    switch (e.kind) {
      case Pending::Move: g.mousePosition = e.position; break;
      case Pending::Mouse:
        if (e.code < 0 || e.code >= 3) break;
        // Unlike a key, a mouse button sets `down` again when a second press arrives without a
        // release between them.
        if (e.down) {
          g.mouse[e.code].down = true;
          g.mouse[e.code].held = true;
        } else if (g.mouse[e.code].held) {
          g.mouse[e.code].up = true;
          g.mouse[e.code].held = false;
        }
        break;
      case Pending::Scroll: g.scroll += e.position; break;
      case Pending::Key: {
        auto& k = g.keys[e.key];
        if (e.down) {
          // Repeated downs of a key that is already held make no new edge. Only keys raise
          // anyKeyDown; mouse and pad buttons do not.
          if (!k.held) {
            k.down = true;
            g.anyKeyDown = true;
          }
          k.held = true;
        } else if (k.held) {
          k.up = true;
          k.held = false;
        }
        break;
      }
      case Pending::PadCount:
        g.pads = e.code;
        if (g.pads == 0) {
          g.axes.fill(0.0f);
          for (auto& b : g.padButtons) Press(b, false);
        }
        break;
      // The index needs no check here, because GamepadAxisMoved queues valid axes only;
      // GamepadButtonEvent does the same for buttons.
      case Pending::PadAxis: g.axes[static_cast<size_t>(e.code)] = e.position.x; break;
      case Pending::PadButton: Press(g.padButtons[static_cast<size_t>(e.code)], e.down); break;
      case Pending::TouchE: {
        auto it = std::find_if(g.touches.begin(), g.touches.end(), [&](const Touch& t) { return t.fingerId == e.code; });
        if (it == g.touches.end()) {
          // A finger that is not being tracked can only enter with Began, so a late move or end
          // for a touch already removed is ignored.
          if (e.phase != TouchPhase::Began) break;
          g.touches.push_back({e.code, e.position, Vec2{0.0f}, TouchPhase::Began});
          break;
        }
        // Several moves in one frame add up: from x = 10 to 14 and then to 20 gives 4 + 6 = 10. A
        // touch that begins and ends within one frame is reported once, as Ended.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        // A touch that began this frame reports Began until the next frame, whatever follows.
        if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
          it->phase = e.phase;
        break;
      }
    }
  }
  g.queue.clear();
}

// Also discards queued events, and held buttons are forgotten without an `up` edge.
void Input::Writer::Reset() { g = State{}; }

}  // namespace engine
