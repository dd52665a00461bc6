#include "engine/input/Input.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;
};

struct Pending {
  enum Kind { Move, Mouse, Scroll, Key, TouchE } kind;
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
  std::map<std::string, ButtonState, std::less<>> keys;
  std::vector<Touch> touches;
  bool anyKeyDown = false;
};
State g;

const ButtonState* FindKey(std::string_view key) {
  auto it = g.keys.find(key);
  return it == g.keys.end() ? nullptr : &it->second;
}

}  // namespace

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && g.mouse[b].down; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && (g.mouse[b].held || g.mouse[b].down); }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && g.mouse[b].up; }
Vec2 Input::MousePosition() { return g.mousePosition; }
Vec2 Input::MouseScrollDelta() { return g.scroll; }
int Input::TouchCount() { return static_cast<int>(g.touches.size()); }
Touch Input::GetTouch(int index) {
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

namespace {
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

void Input::Writer::BeginFrame() {
  if (g_observer) g_observer(Queued::Sampled, 0, false, {}, {});
  for (auto& m : g.mouse) m.down = m.up = false;
  for (auto& [_, k] : g.keys) k.down = k.up = false;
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
      case Pending::TouchE: {
        auto it = std::find_if(g.touches.begin(), g.touches.end(), [&](const Touch& t) { return t.fingerId == e.code; });
        if (it == g.touches.end()) {
          if (e.phase != TouchPhase::Began) break;
          g.touches.push_back({e.code, e.position, Vec2{0.0f}, TouchPhase::Began});
          break;
        }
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

void Input::Writer::Reset() { g = State{}; }

}  // namespace engine
